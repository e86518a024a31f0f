#ifndef TARNEL_JAVA_JAVAERRORS_H
#define TARNEL_JAVA_JAVAERRORS_H

#include <jni.h>

#include <string>

namespace tarnel::java {

// Throws a new Java exception of class (a JNI name such as
// "java/lang/IllegalArgumentException") with message.
void ThrowJava(JNIEnv* env, const char* className, const std::string& message);

// Inside a catch block: throws the Java exception for the C++ one being
// handled. A fault of a file or a setting (LoadFailure,
// std::invalid_argument) is an IllegalArgumentException, std::bad_alloc an
// OutOfMemoryError, anything else an IllegalStateException.
void ThrowCaught(JNIEnv* env);

// Runs work and returns its result; a C++ exception becomes the Java one
// and fallback is returned, so that none crosses into the JVM.
template <typename Result, typename Work>
Result Guarded(JNIEnv* env, Result fallback, Work work) {
    try {
        return work();
    } catch (...) {
        ThrowCaught(env);
        return fallback;
    }
}

}  // namespace tarnel::java

#endif
