/*
 * Follows keys down the trie until kNoIndex, creating missing nodes on the way.
 */
#include "model/NgramTrie.h"

#include "model/Common.h"

namespace tarnel::detail {

NgramTrie* NgramTrie::findTrie(const int* keys) {
    NgramTrie* node = this;
    for (; *keys != kNoIndex; ++keys) node = &node->_children[*keys];
    return node;
}

}  // namespace tarnel::detail
