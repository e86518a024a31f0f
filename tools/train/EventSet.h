#ifndef TARNEL_TOOLS_TRAIN_EVENTSET_H
#define TARNEL_TOOLS_TRAIN_EVENTSET_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tarnel::detail {

// Training events of a maximum-entropy model: each is a list of (feature, value)
// pairs with an outcome and a count. Identical events are stored once with
// their counts added. Events live in flat arrays: event e owns the entries
// Starts()[e] .. Starts()[e + 1] - 1 of FeatureIds() and Values(), sorted by id.
class EventSet {
public:
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;

    // Longest feature name a model line may carry.
    static const size_t kMaxNameBytes = 250;

    EventSet();
    EventSet(const EventSet&) = delete;
    EventSet& operator=(const EventSet&) = delete;

    // Adds one observation. Features whose names a model file cannot carry are
    // left out; a feature listed twice counts with its values added. False (and
    // nothing added) when the outcome name is unusable.
    bool Add(const FeatureTexts& features, const std::string& outcome);
    // Drops every feature observed fewer than minCount times, then merges the
    // events that became identical and drops those left without features.
    void ApplyCutoff(int minCount);

    // A name survives a trimmed line read: no line break or zero byte, no blank
    // at either end, not empty, at most kMaxNameBytes long.
    static bool IsUsableName(const std::string& name);

    size_t EventCount() const { return _outcomes.size(); }
    double ObservationCount() const;
    int FeatureCount() const { return static_cast<int>(_featureNames.size()); }
    int TagCount() const { return static_cast<int>(_tagNames.size()); }
    size_t SkippedFeatures() const { return _skippedFeatures; }

    const std::vector<std::string>& FeatureNames() const { return _featureNames; }
    const std::vector<std::string>& TagNames() const { return _tagNames; }
    const std::vector<size_t>& Starts() const { return _starts; }
    const std::vector<int>& FeatureIds() const { return _featureIds; }
    const std::vector<double>& Values() const { return _values; }
    const std::vector<int>& Outcomes() const { return _outcomes; }
    const std::vector<double>& Counts() const { return _counts; }

private:
    // Hash and equality of events by index, over the flat arrays.
    struct EventHash {
        const EventSet* set;
        size_t operator()(size_t event) const;
    };
    struct EventEqual {
        const EventSet* set;
        bool operator()(size_t a, size_t b) const;
    };
    typedef std::unordered_set<size_t, EventHash, EventEqual> EventIndex;

    int InternName(const std::string& name, std::unordered_map<std::string, int>& ids,
                   std::vector<std::string>& names);
    // Sorts the pending entries by feature id, merging repeats, then stores the
    // pending event or adds its count to an identical stored one.
    void CommitPending(int outcome, double count);
    void ClearEvents();

    std::unordered_map<std::string, int> _featureIdOf;
    std::unordered_map<std::string, int> _tagIdOf;
    std::vector<std::string> _featureNames;
    std::vector<std::string> _tagNames;
    std::vector<double> _featureObservations;

    std::vector<size_t> _starts;
    std::vector<int> _featureIds;
    std::vector<double> _values;
    std::vector<int> _outcomes;
    std::vector<double> _counts;
    EventIndex _index;

    std::vector<std::pair<int, double>> _pending;
    size_t _skippedFeatures = 0;
};

}  // namespace tarnel::detail

#endif
