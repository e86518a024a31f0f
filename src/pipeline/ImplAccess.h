#ifndef TARNEL_PIPELINE_IMPLACCESS_H
#define TARNEL_PIPELINE_IMPLACCESS_H

#include <memory>

#include "pipeline/ModelSetImpl.h"
#include "pipeline/UserDictionaryImpl.h"
#include "pipeline/UserLexiconImpl.h"
#include "tarnel/ModelSet.h"
#include "tarnel/UserDictionary.h"
#include "tarnel/UserLexicon.h"

namespace tarnel::detail {

// The library's own way behind the public classes: the public headers give
// their callers no way in.
class ImplAccess {
public:
    static const tarnel::ModelSet::Impl& Of(const tarnel::ModelSet& models) { return *models._impl; }
    static const tarnel::UserDictionary::Impl& Of(const tarnel::UserDictionary& words) { return *words._impl; }
    static const tarnel::UserLexicon::Impl& Of(const tarnel::UserLexicon& words) { return *words._impl; }
    static std::shared_ptr<const tarnel::ModelSet> Make(std::unique_ptr<tarnel::ModelSet::Impl> impl) {
        return std::shared_ptr<const tarnel::ModelSet>(new tarnel::ModelSet(std::move(impl)));
    }
};

}  // namespace tarnel::detail

#endif
