/*
 * Fits the weights of a conditional maximum-entropy model with L-BFGS and writes them as a text
 * model. The constructor lays out one parameter for each feature/tag pair seen in training, sums
 * the observed feature counts and divides the events among threads. Train hands the library two
 * static callbacks that lead back to the object; each evaluation computes the penalized negative
 * log-likelihood and its gradient in parallel. Distribution and WriteModel then work from the
 * weights Train stored. Everything relies on one layout: the parameters of feature f lie from
 * _featureStarts[f] up to _featureStarts[f + 1], sorted by tag.
 */
#include "MeTrainer.h"

#include <lbfgs.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <thread>

namespace tarnel::detail {

namespace {

// Below this many feature entries per thread, extra threads cost more than they save.
const size_t kMinEntriesPerThread = 20000;

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread.
void RunParallel(size_t count, const std::function<void(size_t)>& work) {
    // Needs count >= 1, as work(0) runs in any case. The calls run without locks, so each must
    // write only to data of its own index.
    std::vector<std::thread> threads;
    threads.reserve(count);
    for (size_t i = 1; i < count; ++i) {
        threads.emplace_back(work, i);
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Only the results that leave no usable weights are failures.
bool IsHardFailure(int status) {
    // Other error codes, such as the iteration limit or a stopped line search, still leave a
    // usable point in x. The range test relies on the order of the library's error enumeration.
    return status == LBFGSERR_UNKNOWNERROR || status == LBFGSERR_LOGICERROR || status == LBFGSERR_OUTOFMEMORY ||
           (status >= LBFGSERR_INVALID_N && status <= LBFGSERR_INVALID_ORTHANTWISE_END);
}

const char* StatusText(int status) {
    switch (status) {
        case LBFGS_SUCCESS:
            return "converged";
        case LBFGS_STOP:
            return "objective no longer improving";
        case LBFGS_ALREADY_MINIMIZED:
            return "already at the optimum";
        case LBFGSERR_MAXIMUMITERATION:
            return "iteration limit reached";
        case LBFGSERR_OUTOFMEMORY:
            return "out of memory";
        default:
            return "line search stopped";
    }
}

}  // namespace

// BuildParameters must come first: BuildEmpirical looks up parameters in its tables, and the
// weights take their size from them.
MeTrainer::MeTrainer(const EventSet& events, const MeTrainerOptions& options) : _events(events), _options(options) {
    BuildParameters();
    BuildEmpirical();
    _weights.assign(_paramTags.size(), 0.0);
    SplitEvents();
}

// Gives a parameter only to pairs that occur in the data, not to every feature with every tag,
// which keeps the model sparse.
void MeTrainer::BuildParameters() {
    const std::vector<size_t>& starts = _events.Starts();
    const std::vector<int>& ids = _events.FeatureIds();
    const std::vector<int>& outcomes = _events.Outcomes();
    const uint64_t tagCount = static_cast<uint64_t>(std::max(1, _events.TagCount()));
    std::vector<uint64_t> pairs;
    pairs.reserve(ids.size());
    for (size_t e = 0; e < _events.EventCount(); ++e) {
        for (size_t j = starts[e]; j < starts[e + 1]; ++j) {
            // Packs feature and tag into one number that sorts by feature, then by tag. With 4
            // tags, feature 2 and tag 3 give 11, and 11 / 4 = 2 and 11 % 4 = 3 recover them.
            // Outcomes must be below tagCount.
            pairs.push_back(static_cast<uint64_t>(ids[j]) * tagCount + static_cast<uint64_t>(outcomes[e]));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    _featureStarts.assign(static_cast<size_t>(_events.FeatureCount()) + 1, 0);
    _paramTags.reserve(pairs.size());
    for (uint64_t pair : pairs) {
        // Counts are stored one place to the right, so the running sum below turns them into start
        // positions. Features with 2, 0 and 1 tags give {0, 2, 0, 1}, then {0, 2, 2, 3}.
        ++_featureStarts[pair / tagCount + 1];
        _paramTags.push_back(static_cast<int>(pair % tagCount));
    }
    for (size_t f = 1; f < _featureStarts.size(); ++f) {
        _featureStarts[f] += _featureStarts[f - 1];
    }
}

// Binary search among the feature's tags. The pair must exist: for an absent one the result is the
// place where it would be inserted, not an error mark.
int MeTrainer::ParameterOf(int feature, int tag) const {
    const auto first = _paramTags.begin() + static_cast<std::ptrdiff_t>(_featureStarts[feature]);
    const auto last = _paramTags.begin() + static_cast<std::ptrdiff_t>(_featureStarts[feature + 1]);
    return static_cast<int>(std::lower_bound(first, last, tag) - _paramTags.begin());
}

// Sums count times value for each observed pair. These totals do not depend on the weights, so
// they are computed once and subtracted in each gradient.
void MeTrainer::BuildEmpirical() {
    const std::vector<size_t>& starts = _events.Starts();
    _empirical.assign(_paramTags.size(), 0.0);
    for (size_t e = 0; e < _events.EventCount(); ++e) {
        const double count = _events.Counts()[e];
        for (size_t j = starts[e]; j < starts[e + 1]; ++j) {
            const int k = ParameterOf(_events.FeatureIds()[j], _events.Outcomes()[e]);
            _empirical[k] += count * _events.Values()[j];
        }
    }
}

void MeTrainer::SplitEvents() {
    const size_t entries = _events.FeatureIds().size();
    size_t threads = static_cast<size_t>(_options.threads);
    if (threads == 0) {
        // With 60000 entries and 8 cores this gives 3 threads. The outer max covers small data and
        // hardware_concurrency() returning 0; an explicit thread count is taken as it is.
        threads = std::max<size_t>(1, std::min<size_t>(std::thread::hardware_concurrency(), entries / kMinEntriesPerThread));
    }
    // Cut at equal numbers of feature entries, so the threads finish together.
    _bounds.assign(1, 0);
    const std::vector<size_t>& starts = _events.Starts();
    for (size_t i = 1; i < threads; ++i) {
        const size_t target = entries * i / threads;
        // Moves the cut to the first event starting at or after the target, so no event is split.
        // With starts {0, 4, 6, 10} and two threads the target is 5 and the cut is event 2, giving
        // events 0 to 1 and event 2.
        const size_t cut = static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), target) - starts.begin());
        // Keeps the bounds from decreasing. A very long event can leave a thread with an empty
        // range, which EvaluateRange handles as zero loss.
        _bounds.push_back(std::max(_bounds.back(), std::min(cut, _events.EventCount())));
    }
    _bounds.push_back(_events.EventCount());
}

// scores must already have one slot per tag, as it is cleared but not resized. A tag without a
// parameter for any feature of the event keeps score 0.
void MeTrainer::Scores(const double* weights, size_t event, std::vector<double>& scores) const {
    std::fill(scores.begin(), scores.end(), 0.0);
    const std::vector<size_t>& starts = _events.Starts();
    for (size_t j = starts[event]; j < starts[event + 1]; ++j) {
        const int feature = _events.FeatureIds()[j];
        const double value = _events.Values()[j];
        for (size_t k = _featureStarts[feature]; k < _featureStarts[feature + 1]; ++k) {
            scores[_paramTags[k]] += weights[k] * value;
        }
    }
}

// Turns scores into probabilities in place and returns the log of the sum of their exponentials.
// Subtracting the top score first keeps exp from overflowing: 1000 and 999 become 1 and 0.368,
// then 0.731 and 0.269, and the result is about 1000.313. scores must not be empty.
double MeTrainer::Normalize(std::vector<double>& scores) {
    const double top = *std::max_element(scores.begin(), scores.end());
    double sum = 0.0;
    for (double& score : scores) {
        score = std::exp(score - top);
        sum += score;
    }
    for (double& score : scores) {
        score /= sum;
    }
    return top + std::log(sum);
}

void MeTrainer::EvaluateRange(const double* weights, size_t first, size_t last, std::vector<double>& scores,
                              double& loss, std::vector<double>& expected) const {
    const std::vector<size_t>& starts = _events.Starts();
    loss = 0.0;
    for (size_t e = first; e < last; ++e) {
        Scores(weights, e, scores);
        // Has to be read before Normalize, which overwrites the scores with probabilities.
        const double observed = scores[_events.Outcomes()[e]];
        const double logPartition = Normalize(scores);
        const double count = _events.Counts()[e];
        loss += count * (logPartition - observed);
        for (size_t j = starts[e]; j < starts[e + 1]; ++j) {
            const int feature = _events.FeatureIds()[j];
            const double weight = count * _events.Values()[j];
            for (size_t k = _featureStarts[feature]; k < _featureStarts[feature + 1]; ++k) {
                // Adds to what is there, so the caller must pass expected zeroed; loss, in
                // contrast, is reset above.
                expected[k] += weight * scores[_paramTags[k]];
            }
        }
    }
}

// Returns the objective to be minimized and fills gradient with expected minus observed counts,
// plus the prior's term. It runs in two parallel steps, and the first must be joined completely
// because the second reads all partials.
double MeTrainer::Evaluate(const double* weights, double* gradient) {
    const size_t threads = _bounds.size() - 1;
    const size_t params = _paramTags.size();
    _partials.resize(threads);
    std::vector<double> losses(threads, 0.0);
    RunParallel(threads, [&](size_t i) {
        std::vector<double> scores(static_cast<size_t>(std::max(1, _events.TagCount())));
        // Each thread owns a full vector of parameters, so memory grows with threads times
        // parameters. The vectors stay in _partials for reuse by later evaluations.
        _partials[i].assign(params, 0.0);
        EvaluateRange(weights, _bounds[i], _bounds[i + 1], scores, losses[i], _partials[i]);
    });
    // Each thread sums one slice of the parameters over all partials in thread
    // order, so the result does not depend on which thread finished first.
    const bool gaussian = _options.l1 == 0.0;
    const double inverseVariance = 1.0 / _options.l2Sigma2;
    RunParallel(threads, [&](size_t i) {
        // The slices meet without gap or overlap: 10 parameters on 3 threads give 0 to 2, 3 to 5
        // and 6 to 9.
        for (size_t k = params * i / threads; k < params * (i + 1) / threads; ++k) {
            double sum = 0.0;
            for (size_t t = 0; t < threads; ++t) {
                sum += _partials[t][k];
            }
            gradient[k] = sum - _empirical[k] + (gaussian ? weights[k] * inverseVariance : 0.0);
        }
    });
    double objective = 0.0;
    for (double loss : losses) {
        objective += loss;
    }
    if (gaussian) {
        double squares = 0.0;
        for (size_t k = 0; k < params; ++k) {
            squares += weights[k] * weights[k];
        }
        // The factor 0.5 makes this term's derivative weight times inverseVariance, as used in the
        // gradient. The two must be changed together, or the line search gets inconsistent values.
        objective += 0.5 * squares * inverseVariance;
    }
    return objective;
}

// The C library calls a plain function, so the object comes back through the instance pointer that
// Train passes as this.
double MeTrainer::EvaluateCallback(void* instance, const double* weights, double* gradient, int, double) {
    return static_cast<MeTrainer*>(instance)->Evaluate(weights, gradient);
}

int MeTrainer::ProgressCallback(void* instance, const double*, const double*, double objective, double, double,
                                double, int, int iteration, int) {
    MeTrainer* trainer = static_cast<MeTrainer*>(instance);
    if (trainer->_options.progress) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - trainer->_started;
        std::fprintf(stderr, "iteration %d  objective %.6f  %.1f s\n", iteration, objective, elapsed.count());
    }
    // A nonzero return would make the library cancel the run.
    return 0;
}

bool MeTrainer::Train() {
    const int count = static_cast<int>(_paramTags.size());
    // The library rejects a problem without variables, so this case ends here as a success with no
    // weights.
    if (count == 0) {
        return true;
    }
    _started = std::chrono::steady_clock::now();
    if (_options.progress) {
        std::fprintf(stderr, "%zu events, %d features, %d tags, %d parameters, %zu threads\n", _events.EventCount(),
                     _events.FeatureCount(), _events.TagCount(), count, _bounds.size() - 1);
    }
    lbfgs_parameter_t parameters;
    lbfgs_parameter_init(&parameters);
    parameters.max_iterations = _options.maxIterations;
    // Two ways to converge: a gradient small relative to the weights (epsilon), or a relative
    // change of the objective below delta over the last 10 iterations.
    parameters.epsilon = 1e-5;
    parameters.past = 10;
    parameters.delta = 1e-6;
    if (_options.l1 > 0.0) {
        parameters.orthantwise_c = _options.l1;
        parameters.orthantwise_start = 0;
        parameters.orthantwise_end = count;
        // The library's L1 method accepts only a backtracking line search and otherwise returns an
        // error.
        parameters.linesearch = LBFGS_LINESEARCH_BACKTRACKING;
    }
    double* x = lbfgs_malloc(count);
    if (x == nullptr) {
        std::cerr << "Out of memory for " << count << " weights" << std::endl;
        return false;
    }
    // Starts from the current weights: zeros at first, the earlier result if Train is called
    // again.
    std::copy(_weights.begin(), _weights.end(), x);
    double objective = 0.0;
    const int status = lbfgs(count, x, &objective, EvaluateCallback, ProgressCallback, this, &parameters);
    // Copied before x is freed and whatever the status; after a hard failure the weights are not
    // meant for use, which the false result tells the caller.
    std::copy(x, x + count, _weights.begin());
    lbfgs_free(x);
    if (_options.progress || IsHardFailure(status)) {
        std::fprintf(stderr, "L-BFGS: %s (status %d), objective %.6f\n", StatusText(status), status, objective);
    }
    return !IsHardFailure(status);
}

// Gives the probability of each tag for one training event under the stored weights. The vector is
// sized first because Scores does not resize it.
void MeTrainer::Distribution(size_t event, std::vector<double>& probabilities) const {
    probabilities.assign(static_cast<size_t>(std::max(1, _events.TagCount())), 0.0);
    Scores(_weights.data(), event, probabilities);
    Normalize(probabilities);
}

size_t MeTrainer::NonZeroParameters(size_t feature) const {
    size_t nonZero = 0;
    for (size_t k = _featureStarts[feature]; k < _featureStarts[feature + 1]; ++k) {
        // The exact comparison suits L1 training, which sets weights to exactly 0.
        nonZero += _weights[k] != 0.0 ? 1 : 0;
    }
    return nonZero;
}

// Writes title, feature names, tag names, the tags of each feature and finally the weights. The
// weights carry no labels, so they must follow the same feature and tag order as the tag lines.
// Zero weights are left out, and so are features with no other weights.
bool MeTrainer::WriteText(std::FILE* file, const std::string& title) const {
    const std::vector<std::string>& names = _events.FeatureNames();
    std::vector<int> keptFeatures;
    size_t keptParams = 0;
    for (size_t f = 0; f + 1 < _featureStarts.size(); ++f) {
        const size_t nonZero = NonZeroParameters(f);
        if (nonZero > 0) {
            keptFeatures.push_back(static_cast<int>(f));
            keptParams += nonZero;
        }
    }
    std::fprintf(file, "%s\n%zu\n", title.c_str(), keptFeatures.size());
    for (int f : keptFeatures) {
        std::fprintf(file, "%s\n", names[f].c_str());
    }
    std::fprintf(file, "%d\n", _events.TagCount());
    for (const std::string& tag : _events.TagNames()) {
        std::fprintf(file, "%s\n", tag.c_str());
    }
    for (int f : keptFeatures) {
        // A line "2 0 3" says the feature has two weights, for tags 0 and 3. The count must use
        // the same nonzero test as the loop below.
        std::fprintf(file, "%zu", NonZeroParameters(f));
        for (size_t k = _featureStarts[f]; k < _featureStarts[f + 1]; ++k) {
            if (_weights[k] != 0.0) {
                std::fprintf(file, " %d", _paramTags[k]);
            }
        }
        std::fputc('\n', file);
    }
    std::fprintf(file, "%zu\n", keptParams);
    for (int f : keptFeatures) {
        for (size_t k = _featureStarts[f]; k < _featureStarts[f + 1]; ++k) {
            if (_weights[k] != 0.0) {
                // 17 significant digits let a double be read back exactly.
                std::fprintf(file, "%.17g\n", _weights[k]);
            }
        }
    }
    // The stream's error flag stays set once a write fails, so one test at the end covers all the
    // calls above.
    return std::ferror(file) == 0;
}

bool MeTrainer::WriteModel(const std::string& path, const std::string& title) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && WriteText(file, title);
    // Buffered data may reach the disk only at fclose, so its result counts as part of the
    // writing.
    if (file != nullptr && std::fclose(file) != 0) {
        written = false;
    }
    if (!written) {
        std::cerr << "Cannot write " << path << std::endl;
        // Keeps a truncated model from being picked up later as a complete one.
        std::remove(path.c_str());
    }
    return written;
}

}  // namespace tarnel::detail
