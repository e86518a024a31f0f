/*
 * Scores bracketed entity lines by reducing each line to a sorted list of "begin end type" strings
 * and intersecting the gold list with the system list. ScoreFiles feeds line pairs to ScoreLine,
 * which calls Entities for both sides and adds to the totals only once their texts agree. Those
 * totals grow from call to call, so one scorer serves one pair of files.
 */
#include "EntityScorer.h"

#include <algorithm>

#include "EntityLine.h"
#include "LinePairs.h"
#include "NerEvents.h"

namespace tarnel::detail {

bool EntityScorer::ScoreFiles(const std::string& goldPath, const std::string& systemPath, bool utf8) {
    LinePairs lines;
    if (!lines.Open(goldPath, systemPath)) return false;
    std::string gold;
    std::string system;
    std::string problem;
    while (lines.Next(gold, system)) {
        if (!ScoreLine(gold, system, utf8, problem)) return lines.Fail(problem);
    }
    return lines.Complete();
}

void EntityScorer::Entities(const std::string& line, bool utf8, std::string& text,
                            std::vector<std::string>& entities) {
    WordLine::Format format;
    format.tagged = true;
    format.utf8 = utf8;
    _line.Parse(line, format);
    std::vector<std::string> words;
    std::vector<std::string> tags;
    for (const WordLine::Word& word : _line.Words()) {
        words.push_back(word.text);
        tags.push_back(word.tag);
    }
    std::vector<WordEntity> found;
    ReadBrackets(words, tags, EntityTypeOf, found);
    // Byte offset of each word in the joined text, plus the total length as a last entry, so that
    // an entity's end may be one past the last word. Words of 3 and 6 bytes give 0, 3, 9, and an
    // entity over both becomes "0 9 PER".
    std::vector<size_t> starts;
    text.clear();
    for (const std::string& word : words) {
        starts.push_back(text.size());
        text += word;
    }
    starts.push_back(text.size());
    entities.clear();
    for (const WordEntity& entity : found) {
        entities.push_back(std::to_string(starts[entity.begin]) + " " + std::to_string(starts[entity.end]) + " " +
                           entity.type);
    }
    // set_intersection needs both lists in the same order. This is string order, so "10 12 PER"
    // comes before "2 4 PER", which does no harm.
    std::sort(entities.begin(), entities.end());
}

bool EntityScorer::ScoreLine(const std::string& gold, const std::string& system, bool utf8, std::string& problem) {
    std::string goldText;
    std::string systemText;
    std::vector<std::string> goldEntities;
    std::vector<std::string> systemEntities;
    Entities(gold, utf8, goldText, goldEntities);
    Entities(system, utf8, systemText, systemEntities);
    if (goldText != systemText) {
        problem = "the texts differ: gold \"" + goldText + "\", system \"" + systemText + "\"";
        return false;
    }
    std::vector<std::string> both;
    std::set_intersection(goldEntities.begin(), goldEntities.end(), systemEntities.begin(), systemEntities.end(),
                          std::back_inserter(both));
    const auto typeOf = [](const std::string& entity) { return entity.substr(entity.rfind(' ') + 1); };
    for (const std::string& entity : goldEntities) _byType[typeOf(entity)].Add(1, 0, 0);
    // A type that only the system uses gets its entry here, with a gold count of 0.
    for (const std::string& entity : systemEntities) _byType[typeOf(entity)].Add(0, 1, 0);
    for (const std::string& entity : both) _byType[typeOf(entity)].Add(0, 0, 1);
    _all.Add(static_cast<long long>(goldEntities.size()), static_cast<long long>(systemEntities.size()),
             static_cast<long long>(both.size()));
    return true;
}

}  // namespace tarnel::detail
