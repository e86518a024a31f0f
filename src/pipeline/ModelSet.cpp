#include "tarnel/ModelSet.h"

#include <limits.h>
#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelLoading.h"
#include "pipeline/ModelSetImpl.h"
#include "util/FormatError.h"

// The installed models seen from the folder of the installed programs and
// from that of the installed modules (the SQLite extension).
#ifndef TARNEL_MODELS_FROM_PROGRAMS
#define TARNEL_MODELS_FROM_PROGRAMS "../share/tarnel/data/"
#endif
#ifndef TARNEL_MODELS_FROM_MODULES
#define TARNEL_MODELS_FROM_MODULES "../../../share/tarnel/data/"
#endif

namespace tarnel::detail {

// The one place where a fault of the loaders becomes the library's error.
tarnel::LoadError LoadErrorOf(const FormatError& fault) {
    tarnel::LoadError error;
    error.file = fault.File();
    error.offset = fault.Offset();
    error.line = fault.Line();
    // A leading line break only ends the progress text that was open.
    error.reason = fault.what();
    error.reason.erase(0, error.reason.find_first_not_of("\n "));
    if (error.reason.empty()) error.reason = "cannot be loaded";
    return error;
}

namespace {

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
    for (const char* relative : {TARNEL_MODELS_FROM_PROGRAMS, TARNEL_MODELS_FROM_MODULES}) {
        const std::string models = Resolved(own + relative);
        if (IsDirectory(models)) return AsDirectory(models);
    }
    return "";
}

}  // namespace

std::string AsDirectory(const std::string& directory) {
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + "/";
}

std::shared_ptr<const tarnel::ModelSet> LoadModelSet(const std::string& directory, const tarnel::ModelParts& parts,
                                                     std::ostream* progress) {
    // A stream without a buffer drops what it is given.
    std::ostream quiet(nullptr);
    std::ostream& out = progress ? *progress : quiet;
    std::unique_ptr<tarnel::ModelSet::Impl> impl(new tarnel::ModelSet::Impl);
    try {
        impl->Load(AsDirectory(directory), parts, out);
    } catch (const FormatError& fault) {
        out << fault.what() << std::flush;
        throw tarnel::LoadFailure(LoadErrorOf(fault));
    }
    return ImplAccess::Make(std::move(impl));
}

}  // namespace tarnel::detail

namespace tarnel {

ModelParts ModelParts::Chinese(bool withPos) {
    ModelParts parts;
    parts.segmentation = true;
    parts.chinesePos = withPos;
    parts.searchLexicon = true;
    parts.sentences = true;
    parts.keywords = true;
    return parts;
}

ModelParts ModelParts::English(bool withPos) {
    ModelParts parts;
    parts.tokenizer = true;
    parts.englishPos = withPos;
    parts.sentences = true;
    return parts;
}

ModelParts ModelParts::For(Task task) {
    ModelParts parts = IsChinese(task) ? Chinese(IsTagged(task)) : English(IsTagged(task));
    parts.searchLexicon = false;
    parts.entities = FindsEntities(task);
    parts.sentences = task == Task::Keywords;
    parts.keywords = task == Task::Keywords;
    return parts;
}

ModelParts ModelParts::All() {
    ModelParts parts = Chinese(true);
    parts.tokenizer = true;
    parts.englishPos = true;
    return parts;
}

std::shared_ptr<const ModelSet> ModelSet::Load(const std::string& directory, const ModelParts& parts,
                                               std::ostream* progress) {
    return tarnel::detail::LoadModelSet(directory, parts, progress);
}

std::string ModelSet::DefaultDirectoryFrom(const std::string& installedModels) {
    if (detail::IsDirectory("data")) return "data/";
    return InstalledDirectoryFrom(installedModels);
}

std::string ModelSet::InstalledDirectoryFrom(const std::string& installedModels) {
    const std::string beside = detail::ModelsBesideOwnFolder();
    return beside.empty() ? installedModels : beside;
}

ModelSet::ModelSet(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

ModelSet::~ModelSet() = default;

const std::string& ModelSet::Directory() const { return _impl->directory; }

const ModelParts& ModelSet::Parts() const { return _impl->parts; }

}  // namespace tarnel
