#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/TagModel.h"

namespace tarnel::detail {
namespace {

const int kTags = 40;

// A text model of 40 tags T0 .. T39 (more than a 32-bit mask holds) whose
// previous-tag features are "0/B_0" (T0, T33, T39), "0/" (T1) and "0/T5"
// (T2 and second, T38); "0/T7" is not in it.
std::string ModelText(int second) {
    std::string text = "previous-tag features\n3\n0/B_0\n0/\n0/T5\n" + std::to_string(kTags) + "\n";
    for (int t = 0; t < kTags; ++t) text += "T" + std::to_string(t) + "\n";
    text += "3 0 33 39\n1 1\n2 2 " + std::to_string(second) + "\n6\n0.5\n-1.25\n2.0\n0.75\n-3.5\n1e-3\n";
    return text;
}

// What a context's sums must be: the static sums, then the feature's
// weights added one by one.
std::vector<double> ListedSums(const MeModel& model, const std::vector<double>& staticSums, const std::string& name) {
    std::vector<double> sums = staticSums;
    model.AddWeights(model.GetFeatureId(name), 1.0, sums);
    return sums;
}

TEST(TagModel, PreviousTagSumsAddTheFeatureToTheStaticSums) {
    // 38 is the rows' case; a repeated tag (2) leaves the weights to be added one by one.
    for (int second : {38, 2}) {
        TempDir dir;
        const std::string path = dir.File("model.txt");
        Testing::WriteFile(path, ModelText(second));
        TagModel tags;
        tags.Model().LoadModel(path);
        tags.CachePrevTagFeatures("0/B_0", "0/", [](const std::string& name) { return "0/" + name; });
        std::vector<double> staticSums;
        for (int t = 0; t < kTags; ++t) staticSums.push_back(0.1 * t - 1.0);
        const struct {
            int feature;
            const char* name;
        } cases[] = {{tags.StartFeature(), "0/B_0"}, {tags.PrevTagFeature(5), "0/T5"},
                     {tags.PrevTagFeature(7), "0/T7"},  {tags.PrevTagFeature(-1), "0/"},
                     {tags.PrevTagFeature(kTags), "0/"}};
        std::vector<double> sums;
        for (const auto& c : cases) {
            tags.PrevTagSums(staticSums, c.feature, sums);
            EXPECT_EQ(sums, ListedSums(tags.Model(), staticSums, c.name)) << c.name << " " << second;
        }
        EXPECT_EQ(tags.PrevTagFeature(7), tags.PrevTagFeature(9)) << "one feature, one index";
    }
}

}  // namespace
}  // namespace tarnel::detail
