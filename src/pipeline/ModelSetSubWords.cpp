/*
 * Loads the search lexicon in GBK and UTF-8 and hands out the one asked for. A failed load does
 * not throw at once: its reason and file stay in _subWordsError until SubWords is called.
 */
#include "pipeline/ModelSetImpl.h"

#include "pipeline/ModelManifest.h"

namespace tarnel {

// Both encodings at once: the UTF-8 copy costs a few milliseconds.
void ModelSet::Impl::LoadSubWords() {
    std::unique_ptr<tarnel::detail::SubWordLexicon> gbk(new tarnel::detail::SubWordLexicon(Encoding::Gbk));
    const std::string path = tarnel::detail::ModelPath(directory, tarnel::detail::ModelFile::PosDict);
    if (!gbk->Load(path, _subWordsError.reason)) {
        _subWordsError.file = path;
        return;
    }
    std::unique_ptr<tarnel::detail::SubWordLexicon> utf8(new tarnel::detail::SubWordLexicon(Encoding::Utf8));
    gbk->CopyAsUtf8(*utf8);
    // Both members are set together, after the copy is made, so SubWords can test the GBK one for
    // both.
    _subWordsGbk = std::move(gbk);
    _subWordsUtf8 = std::move(utf8);
}

const tarnel::detail::SubWordLexicon& ModelSet::Impl::SubWords(Encoding encoding) const {
    if (!parts.searchLexicon) {
        LoadError error;
        error.reason = "the model set of " + directory + " was loaded without its search lexicon";
        throw LoadFailure(error);
    }
    if (!_subWordsGbk) throw LoadFailure(_subWordsError);
    return encoding == Encoding::Gbk ? *_subWordsGbk : *_subWordsUtf8;
}

}  // namespace tarnel
