/*
 * Runs the ner and tokner tasks with the shipped models, passing text on standard input and
 * comparing the bracketed entities on standard output. The tests cover both encodings and two
 * worker counts, a user word whose tag decides the entity type, and a model directory that lacks
 * the entity models.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TarnelProcess.h"
#include "support/TempDir.h"
#include "ModelFixtures.h"

namespace fs = std::filesystem;
using namespace tarnel::detail;

namespace {

// Handed to each run as its directory; the shipped models lie in its data folder.
const std::string kSource = TARNEL_SOURCE_DIR;

// The ner and tokner lines of the shipped models, in UTF-8 and GBK, on one
// worker and on two.
TEST(EntityCommand, BracketsEveryEntityWithItsType) {
    // A bracket may span several tagged words, as the two nr words that form one PER, and words
    // outside an entity keep the plain word/tag form. The first row has two lines, so two workers
    // also have to keep their order.
    const struct {
        const char* task;
        const char* encoding;
        std::string input;
        std::string line;
    } cases[] = {
        {"ner", "utf8", "江泽民会见法国外长\n新华社北京电\n", "[江/nr 泽民/nr]PER 会见/v [法国/ns]LOC 外长/n \n"
                                                        "[新华社/nt]ORG [北京/ns]LOC 电/n \n"},
        {"ner", "gbk", "\xBD\xAD\xD4\xF3\xC3\xF1\n", "[\xBD\xAD/nr \xD4\xF3\xC3\xF1/nr]PER \n"},
        {"tokner", "utf8", "Barack Obama visited Paris.\n", "[Barack/NNP Obama/NNP]PER visited/VBD [Paris/NNP]LOC ./. \n"},
    };
    for (const auto& c : cases) {
        for (const char* jobs : {"1", "2"}) {
            const ProcessResult run =
                RunTarnelWithInput(kSource, {"-e", c.encoding, "-t", c.task, "-j", jobs, "-i", "-", "-o", "-"}, c.input);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, c.line) << c.task << " " << c.encoding << " -j " << jobs;
        }
    }
}

TEST(EntityCommand, UserWordTaggedNtIsAnOrganisation) {
    TempDir temp("tarnel-entity-user");
    // The tag after the word is what makes the whole word an ORG.
    WriteFile(temp.File("words.txt"), "京东方 nt\n");
    const ProcessResult run = RunTarnelWithInput(
        kSource, {"-e", "utf8", "-t", "ner", "-u", temp.File("words.txt"), "-i", "-", "-o", "-"}, "京东方在北京\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "[京东方/nt]ORG 在/p [北京/ns]LOC \n");
}

// A set without the entity models runs every other task, and the entity
// tasks name the file they miss.
TEST(EntityCommand, MissingModelIsNamed) {
    TempDir temp("tarnel-entity-missing");
    const std::string dir = temp.File("models");
    fs::create_directory(dir);
    for (const fs::directory_entry& file : fs::directory_iterator(kSource + "/data")) {
        const std::string name = file.path().filename().string();
        // Links spare a copy of the models. A relative link target would be resolved from the
        // link's own directory, so kSource has to be an absolute path.
        if (name != "binaryNerModel" && name != "binaryEngNerModel") fs::create_symlink(file.path(), dir + "/" + name);
    }
    // Shows that the linked set is otherwise usable, so the failures below come from the two files
    // left out.
    const ProcessResult segpos =
        RunTarnelWithInput(kSource, {"-d", dir, "-e", "utf8", "-t", "segpos", "-i", "-", "-o", "-"}, "北京\n");
    EXPECT_EQ(segpos.status, 0);
    EXPECT_EQ(segpos.out, "北京/ns \n");
    for (const char* task : {"ner", "tokner"}) {
        const ProcessResult run =
            RunTarnelWithInput(kSource, {"-d", dir, "-e", "utf8", "-t", task, "-i", "-", "-o", "-"}, "北京\n");
        EXPECT_EQ(run.status, 255) << task;
        const std::string file = std::string(task) == "ner" ? "/binaryNerModel" : "/binaryEngNerModel";
        // The path is the one given with -d, and the initialization error follows directly after
        // it.
        EXPECT_NE(run.err.find("Can not open the ME model File: " + dir + file + "\nInitialize error\n"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
