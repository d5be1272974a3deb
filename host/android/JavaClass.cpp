/*
 * Opens and closes the counted handles, each constructor checking its target before it adds to the
 * runtime's count.
 */
#include "host/android/JavaClass.h"

namespace host::android {

JavaClass::JavaClass(std::string className) : name_(std::move(className)) {
    // Throwing must precede AddHandle: a constructor that throws gets no destructor call to
    // release the count.
    if (!Runtime::HasClass(name_)) throw JavaException("java.lang.ClassNotFoundException: " + name_);
    Runtime::AddHandle();
}

JavaClass::~JavaClass() { Runtime::ReleaseHandle(); }

JavaInstance::JavaInstance(JavaObjectPtr object) : object_(std::move(object)) {
    if (!object_) throw JavaException("java.lang.NullPointerException: no object");
    Runtime::AddHandle();
}

// The count passes over with the object, so nothing is added here and the emptied source releases
// nothing.
JavaInstance::JavaInstance(JavaInstance&& other) noexcept : object_(std::move(other.object_)) {}

JavaInstance::~JavaInstance() {
    if (object_) Runtime::ReleaseHandle();
}

}  // namespace host::android
