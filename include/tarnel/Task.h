#ifndef TARNEL_TASK_H
#define TARNEL_TASK_H

#include <string>

namespace tarnel {

// The tasks of the command line. Ner and TokNer are segpos and tokpos
// with the named entities (people, places, organisations) found. Keywords
// gives the best words of each line or document (see Keywords.h); as a
// line task of the Analyzer it gives the tagged words it draws them from,
// as SegPos does.
enum class Task { Seg, SegPos, Pos, Tok, TokPos, Ner, TokNer, Keywords };

// Every task, in the order of their names: seg, segpos, pos, tok, tokpos, ner, tokner, keywords.
inline constexpr Task kTasks[] = {Task::Seg,    Task::SegPos, Task::Pos,    Task::Tok,
                                  Task::TokPos, Task::Ner,    Task::TokNer, Task::Keywords};

// "seg", "segpos", "pos", "tok", "tokpos", "ner", "tokner" or "keywords".
const char* TaskName(Task task);
// The task called name; false when no task is.
bool TaskByName(const std::string& name, Task& task);
// Whether the task's tokens carry a POS tag (segpos, pos, tokpos, ner, tokner, keywords).
bool IsTagged(Task task);
// Whether the task analyses Chinese (seg, segpos, pos, ner, keywords).
bool IsChinese(Task task);
// Whether the task finds entities (ner, tokner).
bool FindsEntities(Task task);

}  // namespace tarnel

#endif
