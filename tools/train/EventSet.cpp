/*
 * Stores training events compactly and merges equal ones into a single event with a higher count.
 * Names of outcomes and features become small integer ids, and the features of all events lie in
 * two parallel arrays cut into rows by _starts. Add gathers a row in _pending, and CommitPending
 * normalises it, appends it and uses _index to find an equal earlier event. ApplyCutoff sends the
 * surviving rows through the same path, with new feature ids.
 */
#include "EventSet.h"

#include <algorithm>
#include <functional>

namespace tarnel::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result depends on the order of the values, which is why rows are sorted by id before they
// are hashed.
size_t MixHash(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

}  // namespace

// The index holds only event numbers; hash and equality read the contents through the pointer to
// this set. The leading 0 lets event e span _starts[e] to _starts[e + 1] without a special case
// for the first.
EventSet::EventSet() : _index(0, EventHash{this}, EventEqual{this}) { _starts.push_back(0); }

bool EventSet::IsUsableName(const std::string& name) {
    // Blanks are refused only at the ends; a space or tab inside a name is allowed.
    if (name.empty() || name.size() > kMaxNameBytes || IsBlank(name.front()) || IsBlank(name.back())) {
        return false;
    }
    return name.find('\n') == std::string::npos && name.find('\0') == std::string::npos;
}

// The count is left out, since events that differ only in count are to be merged.
size_t EventSet::EventHash::operator()(size_t event) const {
    size_t seed = std::hash<int>()(set->_outcomes[event]);
    for (size_t j = set->_starts[event]; j < set->_starts[event + 1]; ++j) {
        seed = MixHash(seed, std::hash<int>()(set->_featureIds[j]));
        seed = MixHash(seed, std::hash<double>()(set->_values[j]));
    }
    return seed;
}

bool EventSet::EventEqual::operator()(size_t a, size_t b) const {
    const size_t lengthA = set->_starts[a + 1] - set->_starts[a];
    const size_t lengthB = set->_starts[b + 1] - set->_starts[b];
    // Equal lengths are established first, so the loop below can use one length for both rows.
    if (set->_outcomes[a] != set->_outcomes[b] || lengthA != lengthB) {
        return false;
    }
    const size_t startA = set->_starts[a];
    const size_t startB = set->_starts[b];
    for (size_t j = 0; j < lengthA; ++j) {
        if (set->_featureIds[startA + j] != set->_featureIds[startB + j] ||
            set->_values[startA + j] != set->_values[startB + j]) {
            return false;
        }
    }
    return true;
}

int EventSet::InternName(const std::string& name, std::unordered_map<std::string, int>& ids,
                         std::vector<std::string>& names) {
    // The id is the name's position in names: the first name gets 0, the next new one 1. An
    // existing name keeps its id, as emplace then changes nothing.
    const auto inserted = ids.emplace(name, static_cast<int>(names.size()));
    if (inserted.second) {
        names.push_back(name);
    }
    return inserted.first->second;
}

// A bad outcome rejects the event before anything is changed. A bad feature is only dropped and
// counted, and the event is stored even if no feature remains.
bool EventSet::Add(const FeatureTexts& features, const std::string& outcome) {
    if (!IsUsableName(outcome)) {
        return false;
    }
    const int tag = InternName(outcome, _tagIdOf, _tagNames);
    _pending.clear();
    for (const auto& feature : features) {
        if (!IsUsableName(feature.first)) {
            ++_skippedFeatures;
            continue;
        }
        const int id = InternName(feature.first, _featureIdOf, _featureNames);
        // A new id equals the number of counters so far, so exactly one counter has to be
        // appended.
        if (id == static_cast<int>(_featureObservations.size())) {
            _featureObservations.push_back(0.0);
        }
        // Counts occurrences, not values: a feature with value 0.5 adds 1, and one listed twice in
        // an event adds 2.
        _featureObservations[id] += 1.0;
        _pending.emplace_back(id, feature.second);
    }
    CommitPending(tag, 1.0);
    return true;
}

// Brings _pending into a standard form, so that the same features in another order compare equal.
// The pairs (5, 1), (2, 1), (5, 1) are sorted and summed to (2, 1), (5, 2).
void EventSet::CommitPending(int outcome, double count) {
    std::sort(_pending.begin(), _pending.end(),
              [](const std::pair<int, double>& a, const std::pair<int, double>& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t i = 0; i < _pending.size(); ++i) {
        if (kept > 0 && _pending[kept - 1].first == _pending[i].first) {
            _pending[kept - 1].second += _pending[i].second;
        } else {
            _pending[kept++] = _pending[i];
        }
    }
    _pending.resize(kept);

    // The row is appended before the lookup because the index can hash and compare only stored
    // events. Its end in _starts and its outcome must be in place before the insert.
    const size_t event = _outcomes.size();
    for (const auto& entry : _pending) {
        _featureIds.push_back(entry.first);
        _values.push_back(entry.second);
    }
    _starts.push_back(_featureIds.size());
    _outcomes.push_back(outcome);
    _counts.push_back(count);
    const auto inserted = _index.insert(event);
    if (inserted.second) {
        return;
    }
    // An equal event exists, so its count grows and the row just appended is taken off again. With
    // counts 3 and 1 the earlier event ends at 4, and all arrays return to their former lengths.
    _counts[*inserted.first] += count;
    _featureIds.resize(_starts[event]);
    _values.resize(_starts[event]);
    _starts.pop_back();
    _outcomes.pop_back();
    _counts.pop_back();
}

// The names, their ids and the feature observations stay; only the events go.
void EventSet::ClearEvents() {
    _index.clear();
    _starts.assign(1, 0);
    _featureIds.clear();
    _values.clear();
    _outcomes.clear();
    _counts.clear();
}

// Removes features observed fewer than minCount times and closes the gaps in the ids. With
// observations 5, 1, 3 and minCount 2, newId becomes 0, -1, 1. Outcome ids do not change.
void EventSet::ApplyCutoff(int minCount) {
    std::vector<int> newId(_featureNames.size(), -1);
    std::vector<std::string> keptNames;
    std::vector<double> keptObservations;
    for (size_t f = 0; f < _featureNames.size(); ++f) {
        if (_featureObservations[f] >= minCount) {
            newId[f] = static_cast<int>(keptNames.size());
            keptNames.push_back(_featureNames[f]);
            keptObservations.push_back(_featureObservations[f]);
        }
    }
    // The old rows are moved out because CommitPending appends to the members while they are being
    // read. ClearEvents then puts the moved-from vectors into a known state with the leading 0.
    const std::vector<size_t> starts(std::move(_starts));
    const std::vector<int> featureIds(std::move(_featureIds));
    const std::vector<double> values(std::move(_values));
    const std::vector<int> outcomes(std::move(_outcomes));
    const std::vector<double> counts(std::move(_counts));
    ClearEvents();
    for (size_t e = 0; e < outcomes.size(); ++e) {
        _pending.clear();
        for (size_t j = starts[e]; j < starts[e + 1]; ++j) {
            if (newId[featureIds[j]] >= 0) {
                _pending.emplace_back(newId[featureIds[j]], values[j]);
            }
        }
        // An event left without features is dropped along with its count. Events that differed
        // only in removed features are now equal and merge, which is why the stored count is
        // passed on instead of 1.
        if (!_pending.empty()) {
            CommitPending(outcomes[e], counts[e]);
        }
    }
    _featureNames.swap(keptNames);
    _featureObservations.swap(keptObservations);
    // The old map still gives the former ids, so it is rebuilt for later calls of Add.
    _featureIdOf.clear();
    for (size_t f = 0; f < _featureNames.size(); ++f) {
        _featureIdOf.emplace(_featureNames[f], static_cast<int>(f));
    }
}

// Adds up the counts, so merged events weigh as often as they were seen; events dropped by a
// cutoff are no longer included.
double EventSet::ObservationCount() const {
    double total = 0.0;
    for (double count : _counts) {
        total += count;
    }
    return total;
}

}  // namespace tarnel::detail
