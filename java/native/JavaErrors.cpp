/*
 * Raises Java exceptions from C++ code, either by class name and message or by translating the C++
 * exception being handled.
 */
#include "JavaErrors.h"

#include <new>
#include <stdexcept>

#include <tarnel/tarnel.h>

namespace tarnel::java {

void ThrowJava(JNIEnv* env, const char* className, const std::string& message) {
    // An exception already pending (such as an OutOfMemoryError from the JVM) wins.
    if (env->ExceptionCheck()) return;
    jclass type = env->FindClass(className);
    if (type != nullptr) env->ThrowNew(type, message.c_str());
}

void ThrowCaught(JNIEnv* env) {
    try {
        // Rethrowing recovers the exception's type, so this must run inside a catch block;
        // elsewhere a bare throw ends the process. The handler for std::exception comes after
        // those for its subclasses, which it would otherwise catch first.
        throw;
    } catch (const tarnel::LoadFailure& failure) {
        ThrowJava(env, "java/lang/IllegalArgumentException", failure.what());
    } catch (const std::invalid_argument& failure) {
        ThrowJava(env, "java/lang/IllegalArgumentException", failure.what());
    } catch (const std::bad_alloc&) {
        ThrowJava(env, "java/lang/OutOfMemoryError", "tarnel: out of memory");
    } catch (const std::exception& failure) {
        ThrowJava(env, "java/lang/IllegalStateException", failure.what());
    } catch (...) {
        ThrowJava(env, "java/lang/IllegalStateException", "tarnel: unknown failure");
    }
}

}  // namespace tarnel::java
