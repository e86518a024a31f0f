#ifndef TARNEL_PIPELINE_USERDICTIONARYIMPL_H
#define TARNEL_PIPELINE_USERDICTIONARYIMPL_H

#include <string>

#include "chinese/UserWordTrie.h"
#include "pipeline/ModelSetImpl.h"
#include "tarnel/UserDictionary.h"

namespace tarnel {

class UserDictionary::Impl {
public:
    std::string source;
    tarnel::detail::UserWordTrie words;
    // Words that never come out whole (Delete); none of them is in words.
    tarnel::detail::UserWordTrie deleted;

    // Checks the tags against the POS model of models (a set without one
    // checks none). Throws LoadFailure naming the file and line of the first
    // entry with an unknown tag.
    void CheckTags(const ModelSet::Impl& models) const;
    // Throws std::invalid_argument, naming word, for a tag other than ""
    // that the POS model of models lacks.
    static void CheckTag(const ModelSet::Impl& models, const std::string& word, const std::string& tag);
    static bool KnownTag(const ModelSet::Impl& models, const std::string& tag);
};

}  // namespace tarnel

#endif
