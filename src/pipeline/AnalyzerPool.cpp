/*
 * Lends Analyzers to callers through Leases, reusing idle ones and building another when none is
 * idle. The pool holds the current words, lexicon, rules and script under _mutex, and its setters
 * change only these. Borrow copies them and brings the Analyzer up to date before lending it, so
 * one already lent keeps its settings until it is returned and borrowed again.
 */
#include "tarnel/AnalyzerPool.h"

#include <utility>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/UserDictionaryImpl.h"

namespace tarnel {

namespace {

// Copies of one dictionary share its Impl, so an Analyzer that already
// carries the words is left alone: attaching checks every tag again.
void Carry(Analyzer& analyzer, const UserDictionary& words) {
    if (&detail::ImplAccess::Of(analyzer.UserWords()) != &detail::ImplAccess::Of(words)) analyzer.SetUserDictionary(words);
}

// Compares the identity of the Impl, not its words: an equal lexicon built separately is attached
// again.
void CarryLexicon(Analyzer& analyzer, const UserLexicon& words) {
    if (&detail::ImplAccess::Of(analyzer.UserLexicon()) != &detail::ImplAccess::Of(words)) analyzer.SetUserLexicon(words);
}

}  // namespace

// SetScript attaches the user words and the lexicon anew even for the same script, hence the test.
void UseScript(Analyzer& analyzer, Script script) {
    if (analyzer.TextScript() != script) analyzer.SetScript(script);
}

AnalyzerPool::Lease::Lease(AnalyzerPool& pool, std::unique_ptr<Analyzer> analyzer)
    : _pool(pool), _analyzer(std::move(analyzer)) {}

// The Lease returns its Analyzer through _pool, so the pool must outlive it.
AnalyzerPool::Lease::~Lease() { _pool.GiveBack(std::move(_analyzer)); }

// The starting script is the one a new Analyzer picks for the same encoding, so UseScript leaves a
// new one alone until SetScript changes it.
AnalyzerPool::AnalyzerPool(std::shared_ptr<const ModelSet> models, Encoding encoding)
    : _models(std::move(models)),
      _encoding(encoding),
      _script(encoding == Encoding::Utf8 ? Script::Auto : Script::Hans) {}

AnalyzerPool::Lease AnalyzerPool::Borrow() {
    std::unique_lock<std::mutex> lock(_mutex);
    // All four settings are copied under one lock, so a Lease never mixes the states before and
    // after a setter's change.
    const UserDictionary words = _userWords;
    const tarnel::UserLexicon lexicon = _userLexicon;
    const Rules rules = _rules;
    const Script script = _script;
    std::unique_ptr<Analyzer> analyzer;
    if (!_idle.empty()) {
        analyzer = std::move(_idle.back());
        _idle.pop_back();
    }
    // Building an Analyzer and attaching words need only the local copies, so other threads can
    // borrow meanwhile.
    lock.unlock();
    if (!analyzer) analyzer = std::make_unique<Analyzer>(_models, _encoding);
    Carry(*analyzer, words);
    CarryLexicon(*analyzer, lexicon);
    analyzer->SetRules(rules);
    UseScript(*analyzer, script);
    return Lease(*this, std::move(analyzer));
}

// The Analyzer goes back with its settings as they are; the next Borrow replaces those that
// differ.
void AnalyzerPool::GiveBack(std::unique_ptr<Analyzer> analyzer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _idle.push_back(std::move(analyzer));
}

void AnalyzerPool::SetUserDictionary(const UserDictionary& words) {
    // Checked before the lock and the assignment, so a throw here leaves the pool's words as they
    // were.
    detail::ImplAccess::Of(words).CheckTags(detail::ImplAccess::Of(*_models));
    std::lock_guard<std::mutex> lock(_mutex);
    _userWords = words;
}

void AnalyzerPool::AddWord(const std::string& word, const std::string& tag) {
    UserDictionary::Impl::CheckTag(detail::ImplAccess::Of(*_models), word, tag);
    std::lock_guard<std::mutex> lock(_mutex);
    // Shared with lent Analyzers, the words are copied before the change.
    _userWords.Add(word, tag, _encoding);
}

void AnalyzerPool::DeleteWord(const std::string& word) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Shared with lent Analyzers, the words are copied before the change.
    _userWords.Delete(word, _encoding);
}

void AnalyzerPool::SetUserLexicon(const tarnel::UserLexicon& words) {
    std::lock_guard<std::mutex> lock(_mutex);
    _userLexicon = words;
}

// An idle Analyzer also holds a copy, so the change gives the pool a separate Impl, and that
// difference makes CarryLexicon attach the new words.
void AnalyzerPool::AddLexiconWord(const std::string& word, long long frequency, const std::string& tag) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Shared with lent Analyzers, the words are copied before the change.
    _userLexicon.Add(word, frequency, tag, _encoding);
}

UserLexicon AnalyzerPool::UserLexicon() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _userLexicon;
}

void AnalyzerPool::SetRules(Rules rules) {
    std::lock_guard<std::mutex> lock(_mutex);
    _rules = rules;
}

Rules AnalyzerPool::AppliedRules() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _rules;
}

void AnalyzerPool::SetScript(Script script) {
    std::lock_guard<std::mutex> lock(_mutex);
    _script = script;
}

Script AnalyzerPool::TextScript() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _script;
}

// Returned by value: the copy is made under the lock and can be read after it is released.
UserDictionary AnalyzerPool::UserWords() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _userWords;
}

}  // namespace tarnel
