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
        case Task::Keywords:
            return "keywords";
    }
    return "?";
}

bool TaskByName(const std::string& name, Task& task) {
    for (Task known : kTasks) {
        if (name == TaskName(known)) {
            task = known;
            return true;
        }
    }
    return false;
}

bool IsTagged(Task task) {
    return task == Task::SegPos || task == Task::Pos || task == Task::TokPos || task == Task::Keywords;
}

bool IsChinese(Task task) {
    return task == Task::Seg || task == Task::SegPos || task == Task::Pos || task == Task::Keywords;
}

}  // namespace tarnel
