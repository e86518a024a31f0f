#include "pipeline/ModelSetImpl.h"

#include "pipeline/ModelManifest.h"

namespace tarnel {

const tarnel::detail::SubWordLexicon* ModelSet::Impl::SubWords(Encoding encoding, LoadError& error) const {
    // Both encodings at once: the UTF-8 copy costs a few milliseconds.
    std::call_once(_subWords.once, [this] {
        std::unique_ptr<tarnel::detail::SubWordLexicon> gbk(new tarnel::detail::SubWordLexicon(Encoding::Gbk));
        const std::string path = tarnel::detail::ModelPath(directory, tarnel::detail::ModelFile::PosDict);
        if (!gbk->Load(path, _subWords.error.reason)) {
            _subWords.error.file = path;
            return;
        }
        _subWords.utf8.reset(new tarnel::detail::SubWordLexicon(Encoding::Utf8));
        gbk->CopyAsUtf8(*_subWords.utf8);
        _subWords.gbk = std::move(gbk);
    });
    if (!_subWords.gbk) error = _subWords.error;
    return encoding == Encoding::Gbk ? _subWords.gbk.get() : _subWords.utf8.get();
}

}  // namespace tarnel
