#include "tarnel/ModelSet.h"

#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelLoading.h"
#include "pipeline/ModelManifest.h"
#include "pipeline/ModelSetImpl.h"
#include "util/Diagnostics.h"

#ifndef TARNEL_INSTALLED_MODELS
#define TARNEL_INSTALLED_MODELS "/usr/local/share/tarnel/data/"
#endif
// The installed models seen from the folder of the installed programs.
#ifndef TARNEL_MODELS_FROM_PROGRAMS
#define TARNEL_MODELS_FROM_PROGRAMS "../share/tarnel/data/"
#endif

namespace tarnel::detail {

namespace {

// The file a failure is in: the first file of the directory that the
// messages name, else the one being loaded.
std::string FailedFile(const std::string& messages, const std::string& directory, const std::string& loading) {
    static const ModelFile kFiles[] = {ModelFile::CharClasses, ModelFile::SegLm,    ModelFile::SegModel,
                                       ModelFile::PosModel,    ModelFile::PosDict,  ModelFile::EngLists,
                                       ModelFile::EngPosModel, ModelFile::EngDict};
    size_t first = std::string::npos;
    std::string found = loading;
    for (ModelFile file : kFiles) {
        const std::string path = ModelPath(directory, file);
        size_t at = messages.find(path);
        // "Dict" is also the end of "EngDict".
        while (at != std::string::npos && at + path.size() < messages.size() &&
               std::isalnum(static_cast<unsigned char>(messages[at + path.size()]))) {
            at = messages.find(path, at + 1);
        }
        if (at < first) {
            first = at;
            found = path;
        }
    }
    return found;
}

// The messages without the loaders' progress texts, which say nothing of the fault.
std::string WithoutProgress(std::string text) {
    static const char* const kProgress[] = {"English Postagger Initializing ... ", "Segmentor Initializing ... ",
                                            "Postagger Initializing ... ", "Initializing ......\n", "done\n"};
    for (const char* progress : kProgress) {
        for (size_t at = text.find(progress); at != std::string::npos; at = text.find(progress, at)) {
            text.erase(at, std::char_traits<char>::length(progress));
        }
    }
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
    return text;
}

bool IsDirectory(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The absolute path without links and "..", empty when path does not exist.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) == nullptr ? "" : resolved;
}

struct LoadedObject {
    std::uintptr_t address;
    std::string path;
};

// Finds the loaded object (the program or a shared object) whose segments hold address.
int FindObject(struct dl_phdr_info* info, size_t, void* data) {
    LoadedObject& object = *static_cast<LoadedObject*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && object.address >= start && object.address < start + segment.p_memsz) {
            object.path = info->dlpi_name;
            return 1;
        }
    }
    return 0;
}

// The folder of the program or shared object that this code is part of,
// ending in '/'; empty when it cannot be told.
std::string OwnFolder() {
    static const char marker = 0;
    LoadedObject object{reinterpret_cast<std::uintptr_t>(&marker), ""};
    if (dl_iterate_phdr(FindObject, &object) == 0) return "";
    // The program itself has no name in the list.
    const std::string path = Resolved(object.path.empty() ? "/proc/self/exe" : object.path);
    return path.substr(0, path.rfind('/') + 1);
}

// The models of an installed tree beside the folder of this code, wherever
// the tree was moved; empty when there are none.
std::string ModelsBesideOwnFolder() {
    const std::string own = OwnFolder();
    if (own.empty()) return "";
    const std::string models = Resolved(own + TARNEL_MODELS_FROM_PROGRAMS);
    return IsDirectory(models) ? AsDirectory(models) : "";
}

}  // namespace

std::string AsDirectory(const std::string& directory) {
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + "/";
}

std::shared_ptr<const tarnel::ModelSet> LoadModelSet(const std::string& directory, const tarnel::ModelParts& parts,
                                                     std::ostream* echo, tarnel::LoadError& error) {
    std::unique_ptr<tarnel::ModelSet::Impl> impl(new tarnel::ModelSet::Impl);
    const std::string dir = AsDirectory(directory);
    std::string loading;
    DiagnosticCapture capture(echo);
    if (impl->Load(dir, parts, loading)) return ImplAccess::Make(std::move(impl));
    error = tarnel::LoadError();
    error.reason = WithoutProgress(capture.Text());
    error.file = capture.Fault().file.empty() ? FailedFile(error.reason, dir, loading) : capture.Fault().file;
    error.offset = capture.Fault().offset;
    error.line = capture.Fault().line;
    if (error.reason.empty()) error.reason = "cannot be loaded";
    return nullptr;
}

}  // namespace tarnel::detail

namespace tarnel {

ModelParts ModelParts::Chinese(bool withPos) {
    ModelParts parts;
    parts.segmentation = true;
    parts.chinesePos = withPos;
    return parts;
}

ModelParts ModelParts::English(bool withPos) {
    ModelParts parts;
    parts.tokenizer = true;
    parts.englishPos = withPos;
    return parts;
}

ModelParts ModelParts::For(Task task) {
    return IsChinese(task) ? Chinese(IsTagged(task)) : English(IsTagged(task));
}

ModelParts ModelParts::All() {
    ModelParts parts = Chinese(true);
    parts.tokenizer = true;
    parts.englishPos = true;
    return parts;
}

std::shared_ptr<const ModelSet> ModelSet::Load(const std::string& directory, const ModelParts& parts) {
    LoadError error;
    std::shared_ptr<const ModelSet> models = Load(directory, parts, error);
    if (!models) throw LoadFailure(error);
    return models;
}

std::shared_ptr<const ModelSet> ModelSet::Load(const std::string& directory, const ModelParts& parts,
                                               LoadError& error) {
    return Load(directory, parts, error, nullptr);
}

std::shared_ptr<const ModelSet> ModelSet::Load(const std::string& directory, const ModelParts& parts,
                                               LoadError& error, std::ostream* progress) {
    return tarnel::detail::LoadModelSet(directory, parts, progress, error);
}

std::string ModelSet::DefaultDirectory() {
    if (detail::IsDirectory("data")) return "data/";
    return InstalledDirectory();
}

std::string ModelSet::InstalledDirectory() {
    const std::string beside = detail::ModelsBesideOwnFolder();
    return beside.empty() ? TARNEL_INSTALLED_MODELS : beside;
}

ModelSet::ModelSet(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

ModelSet::~ModelSet() = default;

const std::string& ModelSet::Directory() const { return _impl->directory; }

const ModelParts& ModelSet::Parts() const { return _impl->parts; }

}  // namespace tarnel
