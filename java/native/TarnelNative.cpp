// The JNI entry points of org.tarnel.lucene.TarnelNative. Every argument is
// checked here and every C++ exception becomes a Java one (JavaErrors.h);
// handles are pointers that the Java side owns and frees once.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include <tarnel/tarnel.h>

#include "FieldAnalyzer.h"
#include "JavaErrors.h"

namespace {

using tarnel::java::FieldAnalyzer;
using tarnel::java::Guarded;
using tarnel::java::ThrowJava;

// A model handle points to a shared_ptr on the heap, not to the ModelSet itself. FieldAnalyzer is
// given a copy of that shared_ptr, so it holds its own share of the models.
typedef std::shared_ptr<const tarnel::ModelSet> Models;

// The bytes of a Java byte[] (UTF-8 that the Java side encoded); false,
// with a NullPointerException thrown, for null.
bool ReadBytes(JNIEnv* env, jbyteArray array, const char* name, std::string& bytes) {
    if (array == nullptr) {
        ThrowJava(env, "java/lang/NullPointerException", std::string("tarnel: ") + name + " is null");
        return false;
    }
    bytes.resize(static_cast<size_t>(env->GetArrayLength(array)));
    // An empty array is fine here: bytes[0] of an empty string is its terminator, and a region of
    // length 0 writes nothing.
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(&bytes[0]));
    return !env->ExceptionCheck();
}

// The object of a handle; nullptr, with an IllegalStateException thrown,
// for 0 (a handle already freed).
template <typename Object>
Object* Handle(JNIEnv* env, jlong handle, const char* name) {
    // ThrowJava only marks the Java exception as pending and C++ runs on, so a caller has to test
    // for nullptr and return before it uses the object.
    if (handle == 0) ThrowJava(env, "java/lang/IllegalStateException", std::string("tarnel: ") + name + " is closed");
    return reinterpret_cast<Object*>(handle);
}

// Gives up ownership to the Java side. It is called as the last step of a load, so that until then
// the unique_ptr still frees the object when something throws.
template <typename Object>
jlong HandleOf(std::unique_ptr<Object> object) {
    return reinterpret_cast<jlong>(object.release());
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_org_tarnel_lucene_TarnelNative_loadModels(JNIEnv* env, jclass, jbyteArray directory) {
    std::string path;
    if (!ReadBytes(env, directory, "the model directory", path)) return 0;
    return Guarded(env, jlong(0), [&] {
        Models models = tarnel::ModelSet::Load(path, tarnel::ModelParts::Chinese());
        // The first Search call reads the dictionary: its failure belongs to the load.
        tarnel::Analyzer(models, tarnel::Encoding::Utf8).Segment("", tarnel::Granularity::Search);
        return HandleOf(std::make_unique<Models>(std::move(models)));
    });
}

JNIEXPORT jlong JNICALL Java_org_tarnel_lucene_TarnelNative_loadUserDictionary(JNIEnv* env, jclass, jlong models,
                                                                                 jbyteArray file) {
    std::string path;
    const Models* set = Handle<const Models>(env, models, "the model set");
    // The order matters: with a closed model set the file name is not read at all, so no further
    // JNI call is made while the first exception is pending.
    if (set == nullptr || !ReadBytes(env, file, "the user dictionary", path)) return 0;
    return Guarded(env, jlong(0), [&] {
        // A dictionary that loads but is refused by the throwaway analyzer below is freed by words
        // during unwinding, and Java gets 0 with the exception pending.
        auto words = std::make_unique<tarnel::UserDictionary>(tarnel::UserDictionary::Load(path, tarnel::Encoding::Utf8));
        // Its tags are checked against the set's POS model now, at the load.
        tarnel::Analyzer(*set, tarnel::Encoding::Utf8).SetUserDictionary(*words);
        return HandleOf(std::move(words));
    });
}

JNIEXPORT void JNICALL Java_org_tarnel_lucene_TarnelNative_freeUserDictionary(JNIEnv*, jclass, jlong words) {
    // A handle of 0 does nothing, as delete ignores a null pointer. The type in the cast must be
    // the one the handle was made from, since a jlong carries no type.
    delete reinterpret_cast<tarnel::UserDictionary*>(words);
}

JNIEXPORT jlong JNICALL Java_org_tarnel_lucene_TarnelNative_loadUserLexicon(JNIEnv* env, jclass, jbyteArray file) {
    std::string path;
    if (!ReadBytes(env, file, "the user lexicon", path)) return 0;
    return Guarded(env, jlong(0), [&] {
        return HandleOf(
            std::make_unique<tarnel::UserLexicon>(tarnel::UserLexicon::Load(path, tarnel::Encoding::Utf8)));
    });
}

JNIEXPORT void JNICALL Java_org_tarnel_lucene_TarnelNative_freeUserLexicon(JNIEnv*, jclass, jlong words) {
    delete reinterpret_cast<tarnel::UserLexicon*>(words);
}

JNIEXPORT jlong JNICALL Java_org_tarnel_lucene_TarnelNative_newAnalyzer(JNIEnv* env, jclass, jlong models,
                                                                          jboolean search, jbyteArray rulesName,
                                                                          jbyteArray scriptName, jlong dictionary,
                                                                          jlong lexicon) {
    std::string rulesText;
    std::string scriptText;
    const Models* set = Handle<const Models>(env, models, "the model set");
    // The checks stop at the first failure, so one exception is pending at most when 0 is
    // returned.
    if (set == nullptr || !ReadBytes(env, rulesName, "rules", rulesText) ||
        !ReadBytes(env, scriptName, "script", scriptText)) {
        return 0;
    }
    tarnel::Rules rules;
    tarnel::Script script;
    // Names are resolved before an analyzer is built, so a misspelt setting is reported with the
    // accepted names and costs no engine set-up.
    if (!tarnel::RulesByName(rulesText, rules)) {
        ThrowJava(env, "java/lang/IllegalArgumentException", "tarnel: unknown rules " + rulesText + " (use none|web)");
        return 0;
    }
    if (!tarnel::ScriptByName(scriptText, script)) {
        ThrowJava(env, "java/lang/IllegalArgumentException",
                  "tarnel: unknown script " + scriptText + " (use auto|hans|hant)");
        return 0;
    }
    return Guarded(env, jlong(0), [&] {
        // Search granularity makes the engine give sub-words besides the words; FieldAnalyzer then
        // puts them after their word.
        auto analyzer = std::make_unique<FieldAnalyzer>(
            *set, search ? tarnel::Granularity::Search : tarnel::Granularity::Word);
        analyzer->Engine().SetRules(rules);
        analyzer->Engine().SetScript(script);
        // Unlike the model set, the dictionary and the lexicon are optional, and a handle of 0
        // means none. The dictionary goes through FieldAnalyzer rather than Engine(), because
        // FieldAnalyzer also keeps the words for its kUserWord flag; set on the engine alone, they
        // would come out whole but unflagged.
        if (dictionary != 0) {
            analyzer->SetUserDictionary(*reinterpret_cast<const tarnel::UserDictionary*>(dictionary));
        }
        if (lexicon != 0) analyzer->Engine().SetUserLexicon(*reinterpret_cast<const tarnel::UserLexicon*>(lexicon));
        return HandleOf(std::move(analyzer));
    });
}

JNIEXPORT void JNICALL Java_org_tarnel_lucene_TarnelNative_freeAnalyzer(JNIEnv*, jclass, jlong analyzer) {
    delete reinterpret_cast<FieldAnalyzer*>(analyzer);
}

JNIEXPORT jintArray JNICALL Java_org_tarnel_lucene_TarnelNative_analyze(JNIEnv* env, jclass, jlong analyzer,
                                                                          jbyteArray text, jint length) {
    FieldAnalyzer* field = Handle<FieldAnalyzer>(env, analyzer, "the analyzer");
    if (field == nullptr) return nullptr;
    if (text == nullptr) {
        ThrowJava(env, "java/lang/NullPointerException", "tarnel: the text is null");
        return nullptr;
    }
    // The array may be longer than the text, as with a reused buffer: of 8192 bytes with a length
    // of 100 only the first 100 are read. A length equal to the array's size is allowed.
    if (length < 0 || length > env->GetArrayLength(text)) {
        ThrowJava(env, "java/lang/IndexOutOfBoundsException", "tarnel: text length " + std::to_string(length));
        return nullptr;
    }
    std::string bytes(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(text, 0, length, reinterpret_cast<jbyte*>(&bytes[0]));
    return Guarded(env, static_cast<jintArray>(nullptr), [&]() -> jintArray {
        // This refers to the analyzer's own buffer, which the next Analyze overwrites, so the ints
        // are copied into a Java array before returning.
        const std::vector<int32_t>& tokens = field->Analyze(bytes);
        jintArray result = env->NewIntArray(static_cast<jsize>(tokens.size()));
        // When NewIntArray returns null, the JVM has an OutOfMemoryError pending; the null is
        // passed on and Java sees that error.
        if (result != nullptr) {
            env->SetIntArrayRegion(result, 0, static_cast<jsize>(tokens.size()),
                                   reinterpret_cast<const jint*>(tokens.data()));
        }
        return result;
    });
}

JNIEXPORT jstring JNICALL Java_org_tarnel_lucene_TarnelNative_tagName(JNIEnv* env, jclass, jlong analyzer, jint id) {
    const FieldAnalyzer* field = Handle<const FieldAnalyzer>(env, analyzer, "the analyzer");
    if (field == nullptr) return nullptr;
    // The characters are copied into a new Java string, so it doesn't depend on the analyzer's
    // life. An id that Analyze never gave yields an empty string, not an exception.
    return Guarded(env, static_cast<jstring>(nullptr), [&] { return env->NewStringUTF(field->TagName(id).c_str()); });
}

}  // extern "C"
