#ifndef TARNEL_TOOLS_TRAIN_METRAINER_H
#define TARNEL_TOOLS_TRAIN_METRAINER_H

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "EventSet.h"

namespace tarnel::detail {

struct MeTrainerOptions {
    // Variance of the Gaussian prior; used when l1 is 0.
    double l2Sigma2 = 1.0;
    // Weight of the L1 penalty (OWL-QN); 0 selects the Gaussian prior.
    double l1 = 0.0;
    int maxIterations = 200;
    // 0: one thread per hardware thread.
    int threads = 0;
    // Write one progress line per iteration to standard error.
    bool progress = true;
};

// Fits a conditional maximum-entropy model to an event set by maximising the
// regularised log-likelihood with L-BFGS (OWL-QN for L1). There is one
// parameter for every (feature, outcome) pair seen in the events.
class MeTrainer {
public:
    MeTrainer(const EventSet& events, const MeTrainerOptions& options);
    MeTrainer(const MeTrainer&) = delete;
    MeTrainer& operator=(const MeTrainer&) = delete;

    // False with a message when the optimiser fails outright; hitting the
    // iteration limit or a line-search stall near the optimum still succeeds.
    bool Train();

    // Negative regularised log-likelihood at weights and its gradient (ParameterCount() entries).
    // The L1 penalty is left out: the optimiser adds it itself.
    double Evaluate(const double* weights, double* gradient);
    // The model's distribution over tags for a stored event, at the current weights.
    void Distribution(size_t event, std::vector<double>& probabilities) const;
    // Writes the text model: title line, features, tags, parameter lists, weights.
    // Parameters whose weight is exactly 0 and features left without any are
    // omitted. False with "Cannot write " + path when the file cannot be written.
    bool WriteModel(const std::string& path, const std::string& title) const;

    size_t ParameterCount() const { return _paramTags.size(); }
    std::vector<double>& Weights() { return _weights; }

private:
    void BuildParameters();
    void BuildEmpirical();
    int ParameterOf(int feature, int tag) const;
    // Adds the loss and the model expectations of events first .. last - 1.
    void EvaluateRange(const double* weights, size_t first, size_t last, std::vector<double>& scores,
                       double& loss, std::vector<double>& expected) const;
    void Scores(const double* weights, size_t event, std::vector<double>& scores) const;
    // Turns scores into probabilities in place and returns the log partition value.
    static double Normalize(std::vector<double>& scores);
    void SplitEvents();
    size_t NonZeroParameters(size_t feature) const;
    bool WriteText(std::FILE* file, const std::string& title) const;
    static double EvaluateCallback(void* instance, const double* weights, double* gradient, int count, double step);
    static int ProgressCallback(void* instance, const double* weights, const double* gradient, double objective,
                                double weightNorm, double gradientNorm, double step, int count, int iteration,
                                int evaluations);

    const EventSet& _events;
    MeTrainerOptions _options;
    // Parameters of feature f: _featureStarts[f] .. _featureStarts[f + 1] - 1, tags ascending.
    std::vector<size_t> _featureStarts;
    std::vector<int> _paramTags;
    std::vector<double> _empirical;
    std::vector<double> _weights;
    // Event ranges of the worker threads: thread i takes _bounds[i] .. _bounds[i + 1] - 1.
    std::vector<size_t> _bounds;
    std::vector<std::vector<double>> _partials;
    std::chrono::steady_clock::time_point _started;
};

}  // namespace tarnel::detail

#endif
