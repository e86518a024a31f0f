#ifndef TARNEL_ENGLISH_ENGPOSSCORE_H
#define TARNEL_ENGLISH_ENGPOSSCORE_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/NameTable.h"
#include "model/TagModel.h"
#include "model/WordCache.h"

namespace Tarnel {

// English POS scorer: affix, shape and window features of a token, the
// previous-tag feature, and the dictionary that limits candidate tags.
class EngPosScore {
public:
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;

    EngPosScore();
    // A copy has scratch room of its own over the model and dictionary of
    // the original, which both then share: one per thread.
    EngPosScore(const EngPosScore& loaded);
    ~EngPosScore();
    EngPosScore& operator=(const EngPosScore&) = delete;

    bool Initialize(const std::string& modelPath, const std::string& dictPath);
    bool LoadDict(const std::string& path);
    bool GetPossiblePos(const std::string& word, std::vector<int>& tags);
    void GenerateFeatures(const std::deque<std::string>& window, std::vector<std::pair<int, double>>& features);
    // Score of the context's last tag, one candidate at a time (the reference
    // the tests hold the search to); features is unchanged on return.
    double GetScore(std::vector<std::pair<int, double>>& features, const std::deque<int>& context);
    // For the search: the previous-tag feature GetScore adds for a context
    // (-1 for none), the per-tag sums of a node's features, and those with
    // the previous-tag feature added: the sums of GetScore's distribution.
    int PrevTagFeatureId(const int* context, size_t size) const;
    void StaticSums(const std::vector<std::pair<int, double>>& features, std::vector<double>& sums) const;
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const;
    const std::string& GetPos(int tagId) const;
    int GetPosSize() const;

    // Bit n set: template n of the extra ones, 18 to 26, is built.
    typedef uint32_t TemplateSet;
    static const TemplateSet kExtraTemplates = 0x1FFu << 18;

    // The static feature texts of the window's middle word with their
    // values, in template order; reuses the strings already in texts. The
    // window holds three or five words; the words two away need five.
    static void BuildFeatureTexts(const std::deque<std::string>& window, FeatureTexts& texts,
                                  TemplateSet extra = 0);
    // "0/" + the previous tag's name (empty before the first token).
    static std::string PrevTagFeature(const std::string& prevTagName);

private:
    typedef std::pair<int, double> Feature;

    // What the features of a window take from one of its words alone: the
    // word as the one before (template 1), the middle one (2), the one after
    // (3), two before (18) and two after (19), with id -1 when the model
    // does not know the text; the known features of the middle word's
    // templates 7 to 17 and 20 to 23; and its shape, for template 26.
    struct WordFeatures {
        Feature before{-1, 0.0};
        Feature middle{-1, 0.0};
        Feature after{-1, 0.0};
        Feature twoBefore{-1, 0.0};
        Feature twoAfter{-1, 0.0};
        std::vector<Feature> own;
        std::vector<Feature> ownExtra;
        std::string shape;
    };

    // The texts of the word-pair templates (4 to 6, 24 to 26) of a window.
    void BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2,
                        const std::string& before, const std::string& after, const std::string& shapes);
    void FillWordFeatures(const std::string& word, WordFeatures& info);
    void CachePrevTagFeatures();
    int PrevTagFeatureOf(int first, bool secondStartsSentence) const;
    void AddDictLine(const std::string& line, std::vector<std::string>& fields, std::vector<int>& tags);

    // Loaded once and then only read, shared by the scorers of all threads.
    std::shared_ptr<TagModel> _tags;
    // The extra templates the model knows, found once at load.
    TemplateSet _extra = 0;
    // Scratch texts of GenerateFeatures, kept to reuse their storage.
    FeatureTexts _texts;
    std::vector<int> _ids;
    WordCache<WordFeatures> _words;
    // Scratch of the pair texts: their bytes, values, names and ids.
    std::string _pairBytes;
    std::vector<size_t> _pairEnds;
    std::vector<double> _pairValues;
    std::vector<NameTable::NameView> _pairNames;
    std::vector<int> _pairIds;
    std::string _shapes;
};

}  // namespace Tarnel

#endif
