#ifndef TARNEL_TASK_H
#define TARNEL_TASK_H

#include <string>

namespace tarnel {

// The tasks of the command line. Keywords gives the best words of each
// line or document (see Keywords.h); as a line task of the Analyzer it
// gives the tagged words it draws them from, as SegPos does.
enum class Task { Seg, SegPos, Pos, Tok, TokPos, Keywords };

// Every task, in the order of their names: seg, segpos, pos, tok, tokpos, keywords.
inline constexpr Task kTasks[] = {Task::Seg, Task::SegPos, Task::Pos, Task::Tok, Task::TokPos, Task::Keywords};

// "seg", "segpos", "pos", "tok", "tokpos" or "keywords".
const char* TaskName(Task task);
// The task called name; false when no task is.
bool TaskByName(const std::string& name, Task& task);
// Whether the task's tokens carry a POS tag (segpos, pos, tokpos, keywords).
bool IsTagged(Task task);
// Whether the task analyses Chinese (seg, segpos, pos, keywords).
bool IsChinese(Task task);

}  // namespace tarnel

#endif
