#ifndef TARNEL_TASK_H
#define TARNEL_TASK_H

#include <string>

namespace tarnel {

// The five tasks of the command line.
enum class Task { Seg, SegPos, Pos, Tok, TokPos };

// Every task, in the order of their names: seg, segpos, pos, tok, tokpos.
inline constexpr Task kTasks[] = {Task::Seg, Task::SegPos, Task::Pos, Task::Tok, Task::TokPos};

// "seg", "segpos", "pos", "tok" or "tokpos".
const char* TaskName(Task task);
// The task called name; false when no task is.
bool TaskByName(const std::string& name, Task& task);
// Whether the task's tokens carry a POS tag (segpos, pos, tokpos).
bool IsTagged(Task task);
// Whether the task analyses Chinese (seg, segpos, pos).
bool IsChinese(Task task);

}  // namespace tarnel

#endif
