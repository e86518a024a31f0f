#ifndef TARNEL_ANALYZERPOOL_H
#define TARNEL_ANALYZERPOOL_H

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"
#include "tarnel/UserDictionary.h"
#include "tarnel/UserLexicon.h"

namespace tarnel {

// Analyzers over one shared model set, lent out one per call, for servers
// and bindings whose callers come on any thread. An Analyzer must not be
// used by two threads at once, so each call borrows its own; the pool grows
// to the number of calls served at once and no further.
//
// The pool holds one user dictionary and one user lexicon that every lent
// Analyzer carries: a borrowed Analyzer gets them as they are at the time of
// Borrow, so a word added meanwhile reaches later calls and never one under
// way.
// Sets the script of analyzer when it differs: setting it attaches the user words again.
void UseScript(Analyzer& analyzer, Script script);

class AnalyzerPool {
public:
    // Gives its Analyzer back to the pool when destroyed.
    class Lease {
    public:
        Lease(AnalyzerPool& pool, std::unique_ptr<Analyzer> analyzer);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Analyzer& operator*() const { return *_analyzer; }
        Analyzer* operator->() const { return _analyzer.get(); }

    private:
        AnalyzerPool& _pool;
        std::unique_ptr<Analyzer> _analyzer;
    };

    AnalyzerPool(std::shared_ptr<const ModelSet> models, Encoding encoding);
    AnalyzerPool(const AnalyzerPool&) = delete;
    AnalyzerPool& operator=(const AnalyzerPool&) = delete;

    Lease Borrow();
    const std::shared_ptr<const ModelSet>& Models() const { return _models; }

    // Replaces the words of later loans. Throws LoadFailure as
    // Analyzer::SetUserDictionary does.
    void SetUserDictionary(const UserDictionary& words);
    // Adds one word, in the pool's encoding, for later loans. Throws
    // std::invalid_argument as Analyzer::AddWord does.
    void AddWord(const std::string& word, const std::string& tag = "");
    // Makes word, in the pool's encoding, one that later loans never give
    // whole (see UserDictionary::Delete). Throws std::invalid_argument as
    // UserDictionary::Add does.
    void DeleteWord(const std::string& word);
    // The words of later loans (a copy that shares them).
    UserDictionary UserWords() const;
    // Replaces the likely words of later loans.
    void SetUserLexicon(const tarnel::UserLexicon& words);
    // Adds one likely word, in the pool's encoding, for later loans. Throws
    // std::invalid_argument as UserLexicon::Add does.
    void AddLexiconWord(const std::string& word, long long frequency = 1, const std::string& tag = "");
    // The likely words of later loans (a copy that shares them).
    tarnel::UserLexicon UserLexicon() const;
    // The rules of later loans; None when not set.
    void SetRules(Rules rules);
    Rules AppliedRules() const;
    // The script of later loans; as an Analyzer's: Auto for Utf8 pools, Hans for Gbk ones unless set.
    void SetScript(Script script);
    Script TextScript() const;
    Encoding TextEncoding() const { return _encoding; }

private:
    void GiveBack(std::unique_ptr<Analyzer> analyzer);

    std::shared_ptr<const ModelSet> _models;
    Encoding _encoding;
    Rules _rules = Rules::None;
    Script _script;
    mutable std::mutex _mutex;
    UserDictionary _userWords;
    tarnel::UserLexicon _userLexicon;
    std::vector<std::unique_ptr<Analyzer>> _idle;
};

}  // namespace tarnel

#endif
