/*
 * Turns the JSON body of a request into a checked AnalyzeRequest, or into a Problem with an HTTP
 * status and a message. Parse runs a chain of small readers over the parsed object; each returns
 * true, or fills in the problem through Fail and returns false, which ends the chain. Optional
 * fields fall back to defaults, and the text ends up as a list of lines that are checked before
 * the request is handed over.
 */
#include "AnalyzeRequest.h"

#include <nlohmann/json.hpp>

#include "tarnel/Text.h"

namespace tarnel::service {

namespace {

const int kBadRequest = 400;
const int kTooLarge = 413;

// "seg, segpos, pos, tok, tokpos or keywords".
std::string TaskNames() {
    std::string names;
    const size_t count = sizeof(tarnel::kTasks) / sizeof(tarnel::kTasks[0]);
    for (size_t i = 0; i < count; ++i) {
        // The last joint differs from the others: three names a, b and c give "a, b or c".
        if (i > 0) names += i + 1 == count ? " or " : ", ";
        names += tarnel::TaskName(tarnel::kTasks[i]);
    }
    return names;
}

// The lines of text as the library splits a text.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const tarnel::LineSpan& line : tarnel::SplitLines(text)) {
        lines.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return lines;
}

// Returning false lets a reader record the problem and leave in one statement.
bool Fail(int status, const std::string& message, AnalyzeRequest::Problem& problem) {
    problem.status = status;
    problem.message = message;
    return false;
}

// Every field must be one the service knows, so a misspelt field is not
// silently ignored.
bool CheckFieldNames(const nlohmann::json& object, AnalyzeRequest::Problem& problem) {
    // key() needs an object, which Parse has made sure of. The library keeps keys sorted, so of
    // several unknown fields the alphabetically first is reported.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != "task" && it.key() != "text" && it.key() != "lines" && it.key() != "mode" &&
            it.key() != "rules" && it.key() != "script" && it.key() != "k" && it.key() != "method") {
            return Fail(kBadRequest,
                        "unknown field \"" + it.key() +
                            "\" (the fields are task, text, lines, mode, rules, script, k and method)",
                        problem);
        }
    }
    return true;
}

bool ReadTask(const nlohmann::json& object, tarnel::Task& task, AnalyzeRequest::Problem& problem) {
    const auto field = object.find("task");
    if (field == object.end()) return Fail(kBadRequest, "missing field \"task\"", problem);
    if (!field->is_string()) return Fail(kBadRequest, "field \"task\" must be a string", problem);
    // get_ref throws when the value is not a string, so the type test has to come first.
    if (!tarnel::TaskByName(field->get_ref<const std::string&>(), task)) {
        return Fail(kBadRequest, "unknown task; the tasks are " + TaskNames(), problem);
    }
    return true;
}

// "word" (the default) or "search", which serves seg and segpos alone.
bool ReadMode(const nlohmann::json& object, tarnel::Task task, tarnel::Granularity& granularity,
              AnalyzeRequest::Problem& problem) {
    const auto field = object.find("mode");
    granularity = tarnel::Granularity::Word;
    if (field == object.end()) return true;
    if (!field->is_string() || (*field != "word" && *field != "search")) {
        return Fail(kBadRequest, "field \"mode\" must be \"word\" or \"search\"", problem);
    }
    // Mode "word" is accepted with every task; the task test below concerns "search" alone.
    if (*field == "word") return true;
    if (task != tarnel::Task::Seg && task != tarnel::Task::SegPos) {
        return Fail(kBadRequest, "mode \"search\" serves only the tasks seg and segpos", problem);
    }
    granularity = tarnel::Granularity::Search;
    return true;
}

// "k" (0 or more) and "method" ("tfidf" or "textrank"), for the task keywords alone.
bool ReadKeywordOptions(const nlohmann::json& object, tarnel::Task task, size_t& count, tarnel::KeywordMethod& method,
                        AnalyzeRequest::Problem& problem) {
    // Absent fields leave count and method as they came in, so the initial values of
    // AnalyzeRequest apply; the readers of mode, rules and script assign their default first.
    const auto k = object.find("k");
    const auto name = object.find("method");
    if ((k != object.end() || name != object.end()) && task != tarnel::Task::Keywords) {
        return Fail(kBadRequest, "fields \"k\" and \"method\" serve only the task keywords", problem);
    }
    if (k != object.end()) {
        // The parser stores 0 and 5 as unsigned, but -1 as signed and 5.0 as floating point, so
        // the last two are refused.
        if (!k->is_number_unsigned()) return Fail(kBadRequest, "field \"k\" must be a whole number of 0 or more", problem);
        count = k->get<size_t>();
    }
    if (name != object.end() &&
        (!name->is_string() || !tarnel::KeywordMethodByName(name->get_ref<const std::string&>(), method))) {
        return Fail(kBadRequest, "field \"method\" must be \"tfidf\" or \"textrank\"", problem);
    }
    return true;
}

// "web" (the default, as with tarnel -e utf8), "ud" or "none".
bool ReadRules(const nlohmann::json& object, tarnel::Rules& rules, AnalyzeRequest::Problem& problem) {
    const auto field = object.find("rules");
    rules = tarnel::Rules::Web;
    if (field == object.end()) return true;
    if (!field->is_string() || !tarnel::RulesByName(field->get_ref<const std::string&>(), rules)) {
        return Fail(kBadRequest, "field \"rules\" must be \"web\", \"ud\" or \"none\"", problem);
    }
    return true;
}

// "auto" (the default, as with tarnel -e utf8), "hans" or "hant".
bool ReadScript(const nlohmann::json& object, tarnel::Script& script, AnalyzeRequest::Problem& problem) {
    const auto field = object.find("script");
    script = tarnel::Script::Auto;
    if (field == object.end()) return true;
    if (!field->is_string() || !tarnel::ScriptByName(field->get_ref<const std::string&>(), script)) {
        return Fail(kBadRequest, "field \"script\" must be \"auto\", \"hans\" or \"hant\"", problem);
    }
    return true;
}

bool ReadLines(const nlohmann::json& object, std::vector<std::string>& lines, AnalyzeRequest::Problem& problem) {
    const auto text = object.find("text");
    const auto list = object.find("lines");
    if (text != object.end() && list != object.end()) {
        return Fail(kBadRequest, "give either \"text\" or \"lines\", not both", problem);
    }
    if (text != object.end()) {
        if (!text->is_string()) return Fail(kBadRequest, "field \"text\" must be a string", problem);
        lines = LinesOf(text->get_ref<const std::string&>());
        return true;
    }
    if (list == object.end()) return Fail(kBadRequest, "missing field \"text\" or \"lines\"", problem);
    if (!list->is_array()) return Fail(kBadRequest, "field \"lines\" must be an array of strings", problem);
    // An empty array passes and leaves no lines to analyse.
    for (const nlohmann::json& line : *list) {
        if (!line.is_string()) return Fail(kBadRequest, "field \"lines\" must be an array of strings", problem);
        lines.push_back(line.get<std::string>());
    }
    return true;
}

// The JSON reader checks UTF-8 too, but escapes and its own leniency are not
// this service's contract: every line is checked again as it will be analysed.
bool CheckLines(const std::vector<std::string>& lines, size_t maxLineBytes, AnalyzeRequest::Problem& problem) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!tarnel::IsUtf8(lines[i])) {
            return Fail(kBadRequest, "line " + std::to_string(i + 1) + " is not valid UTF-8", problem);
        }
        // An entry of "lines" can hold a real line break, written in JSON as the escape \n. It is
        // refused rather than split, so one entry stays one line.
        if (lines[i].find('\n') != std::string::npos) {
            return Fail(kBadRequest, "line " + std::to_string(i + 1) + " holds a line break (\"text\" is split at them)",
                        problem);
        }
        // The limit counts bytes, not characters, and a line of exactly maxLineBytes passes: with
        // a limit of 9, three Chinese characters of 3 bytes each fit, and a tenth byte gives
        // status 413.
        if (lines[i].size() > maxLineBytes) {
            return Fail(kTooLarge,
                        "line " + std::to_string(i + 1) + " is longer than " + std::to_string(maxLineBytes) + " bytes",
                        problem);
        }
    }
    return true;
}

}  // namespace

bool AnalyzeRequest::Parse(const std::string& body, size_t maxLineBytes, AnalyzeRequest& request, Problem& problem) {
    // Tested before parsing so that bad bytes get a message of their own rather than a JSON syntax
    // error.
    if (!tarnel::IsUtf8(body)) return Fail(kBadRequest, "the body is not valid UTF-8", problem);
    nlohmann::json object;
    try {
        // A number too large for a double, such as 1e999, is well-formed JSON but makes parse
        // throw out_of_range, hence the second handler.
        object = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(kBadRequest, "the body is not valid JSON (at byte " + std::to_string(e.byte) + ")", problem);
    } catch (const nlohmann::json::out_of_range&) {
        return Fail(kBadRequest, "the body holds a number out of range", problem);
    }
    if (!object.is_object()) return Fail(kBadRequest, "the body must be a JSON object", problem);
    // The readers fill a local object, so request stays untouched on failure.
    AnalyzeRequest parsed;
    // The || chain stops at the first problem, which is the one reported. ReadTask must come
    // before ReadMode and ReadKeywordOptions, which test the task, and ReadLines before
    // CheckLines.
    if (!CheckFieldNames(object, problem) || !ReadTask(object, parsed._task, problem) ||
        !ReadMode(object, parsed._task, parsed._granularity, problem) || !ReadRules(object, parsed._rules, problem) ||
        !ReadScript(object, parsed._script, problem) ||
        !ReadKeywordOptions(object, parsed._task, parsed._keywordCount, parsed._keywordMethod, problem) ||
        !ReadLines(object, parsed._lines, problem) || !CheckLines(parsed._lines, maxLineBytes, problem)) {
        return false;
    }
    request = std::move(parsed);
    return true;
}

}  // namespace tarnel::service
