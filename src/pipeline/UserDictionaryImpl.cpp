/*
 * Keeps a user's words, and the words deleted, in GBK behind an implementation that copies of a
 * dictionary share until one of them changes. Load fills a fresh one from a file. Add and Delete
 * first pass the word through a reader into a trie of its own, so a bad word throws before the
 * dictionary is touched. Tags are checked against a model set separately, by CheckTags for all
 * entries and by CheckTag for one word.
 */
#include "tarnel/UserDictionary.h"

#include <stdexcept>

#include "chinese/UserWordReader.h"
#include "model/EntityTags.h"
#include "pipeline/LineFault.h"
#include "pipeline/UserDictionaryImpl.h"
#include "util/GbkText.h"

namespace tarnel {

// A tag of the POS model, or with the entity model an entity type, which
// makes the word an entity and leaves its tag to the tagger.
bool UserDictionary::Impl::KnownTag(const ModelSet::Impl& models, const std::string& tag) {
    // This dereferences posModel, so CheckTags and CheckTag test that the set has one before they
    // call here.
    if (models.posModel->FindTag(tag) >= 0) return true;
    // The comparison accepts only a tag that EntityTypeOfUserTag gives back unchanged.
    return models.entityModel && tarnel::detail::EntityTypeOfUserTag(tag) == tag;
}

void UserDictionary::Impl::CheckTags(const ModelSet::Impl& models) const {
    if (!models.posModel) return;
    const std::vector<std::string>& names = words.TagNames();
    std::vector<char> known(names.size());
    // Looks up each tag name once; the loop over the entries then only indexes the result.
    for (size_t t = 0; t < names.size(); ++t) known[t] = KnownTag(models, names[t]);
    for (const tarnel::detail::UserWordTrie::Entry& entry : words.Entries()) {
        // A negative tag marks a word that was given none, which fits every model.
        if (entry.tag < 0 || known[static_cast<size_t>(entry.tag)]) continue;
        const std::string& name = names[static_cast<size_t>(entry.tag)];
        const std::string reason = "the POS model has no tag " + name;
        if (entry.line > 0) throw LoadFailure(tarnel::detail::LineFault(source, entry.line, reason));
        LoadError error;
        error.reason = "the user word " + entry.word + ": " + reason;
        throw LoadFailure(error);
    }
}

void UserDictionary::Impl::CheckTag(const ModelSet::Impl& models, const std::string& word, const std::string& tag) {
    // An empty tag passes, and so does any tag when the set has no POS model.
    if (!tag.empty() && models.posModel && !KnownTag(models, tag)) {
        throw std::invalid_argument("the user word " + word + ": the POS model has no tag " + tag);
    }
}

UserDictionary::UserDictionary() : _impl(std::make_shared<Impl>()) {}
UserDictionary::~UserDictionary() = default;
UserDictionary::UserDictionary(const UserDictionary&) = default;
UserDictionary& UserDictionary::operator=(const UserDictionary&) = default;

UserDictionary UserDictionary::Load(const std::string& path, Encoding encoding) {
    UserDictionary dictionary;
    dictionary._impl->source = path;
    tarnel::detail::UserWordReader reader(encoding == Encoding::Utf8);
    tarnel::detail::UserWordFault fault;
    if (!reader.ReadFile(path, dictionary._impl->words, fault)) {
        throw LoadFailure(tarnel::detail::LineFault(path, fault.line, fault.reason));
    }
    return dictionary;
}

namespace {

// A word added by a call, with its tag, in GBK; throws std::invalid_argument for a bad one.
tarnel::detail::UserWordTrie::Entry UserWordGbk(const std::string& word, const std::string& tag, Encoding encoding,
                                                std::string& tagGbk) {
    tarnel::detail::UserWordReader reader(encoding == Encoding::Utf8);
    tarnel::detail::UserWordFault fault;
    tarnel::detail::UserWordTrie one;
    if (!reader.Add(word, tag, 0, one, fault)) {
        throw std::invalid_argument("the user word " + word + ": " + fault.reason);
    }
    const tarnel::detail::UserWordTrie::Entry& entry = one.Entries().front();
    // The tag number is an index into the names of this one-word trie and means nothing in
    // another, so the caller gets the tag's text.
    tagGbk = entry.tag < 0 ? std::string() : one.TagNames()[static_cast<size_t>(entry.tag)];
    return entry;
}

}  // namespace

void UserDictionary::Add(const std::string& word, const std::string& tag, Encoding encoding) {
    std::string tagGbk;
    const std::string gbk = UserWordGbk(word, tag, encoding, tagGbk).word;
    // Copy on write: while another dictionary shares this implementation, the change goes to a
    // private copy.
    if (_impl.use_count() > 1) _impl = std::make_shared<Impl>(*_impl);
    _impl->words.Add(gbk, tagGbk, 0);
    // Taking the word off the deleted list keeps the two tries disjoint; Delete does the reverse.
    _impl->deleted.Remove(gbk);
}

void UserDictionary::Delete(const std::string& word, Encoding encoding) {
    std::string none;
    // The same conversion as in Add gives the same GBK bytes, so Remove can find a word added in
    // either encoding.
    const std::string gbk = UserWordGbk(word, "", encoding, none).word;
    if (_impl.use_count() > 1) _impl = std::make_shared<Impl>(*_impl);
    _impl->words.Remove(gbk);
    _impl->deleted.Add(gbk, "", 0);
}

size_t UserDictionary::Size() const { return _impl->words.Size(); }

std::vector<std::string> UserDictionary::Words(Encoding encoding) const {
    std::vector<std::string> words;
    tarnel::detail::GbkText codec;
    for (const tarnel::detail::UserWordTrie::Entry& entry : _impl->words.Entries()) {
        words.emplace_back();
        // The words are kept in GBK, and none holds a stand-in: FromGbk needs no line before.
        if (encoding == Encoding::Utf8) {
            codec.FromGbk(entry.word, words.back());
        } else {
            words.back() = entry.word;
        }
    }
    return words;
}

const std::string& UserDictionary::Source() const { return _impl->source; }

}  // namespace tarnel
