/*
 * Maps each task to its short name and back, and answers three questions about a task from its
 * value alone.
 */
#include "tarnel/Task.h"

namespace tarnel {

const char* TaskName(Task task) {
    switch (task) {
        case Task::Seg:
            return "seg";
        case Task::SegPos:
            return "segpos";
        case Task::Pos:
            return "pos";
        case Task::Tok:
            return "tok";
        case Task::TokPos:
            return "tokpos";
        case Task::Ner:
            return "ner";
        case Task::TokNer:
            return "tokner";
        case Task::Keywords:
            return "keywords";
    }
    return "?";
}

// Inverts TaskName by trying it on the entries of kTasks, so the spellings live in that switch
// alone. The match is exact; when none is found, task keeps the value it came with.
bool TaskByName(const std::string& name, Task& task) {
    for (Task known : kTasks) {
        if (name == TaskName(known)) {
            task = known;
            return true;
        }
    }
    return false;
}

bool IsTagged(Task task) { return task != Task::Seg && task != Task::Tok; }

bool IsChinese(Task task) {
    return task == Task::Seg || task == Task::SegPos || task == Task::Pos || task == Task::Ner ||
           task == Task::Keywords;
}

bool FindsEntities(Task task) { return task == Task::Ner || task == Task::TokNer; }

}  // namespace tarnel
