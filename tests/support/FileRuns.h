#ifndef TARNEL_TESTS_SUPPORT_FILERUNS_H
#define TARNEL_TESTS_SUPPORT_FILERUNS_H

#include <memory>
#include <string>

#include "tarnel/ModelSet.h"
#include "tarnel/Task.h"

namespace tarnel::detail {

// The tests' one file run: task over the file in into out (GBK, the
// command line's messages and progress), as the command line runs it.
bool RunFileOf(const std::shared_ptr<const tarnel::ModelSet>& models, tarnel::Task task, const std::string& in,
               const std::string& out, int threads = 1);

}  // namespace tarnel::detail

#endif
