// Handles through which code calls the Android half: a class by its full name (static
// calls) and an object (instance calls and fields). Each open handle is counted by the
// runtime until it is released (destroyed), so tests can check that none is leaked.
#pragma once

#include <string>
#include <utility>

#include "host/android/Runtime.h"

namespace host::android {

class JavaClass {
public:
    // Raises JavaException when no such class exists.
    explicit JavaClass(std::string className);
    ~JavaClass();
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& Name() const { return name_; }

    JavaValue CallStaticWith(const std::string& method, const JavaArgs& args) const {
        return Runtime::CallStatic(name_, method, args);
    }

    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, A&&... args) const {
        const JavaValue result = CallStaticWith(method, JavaArgs{ToJava(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return FromJava<R>(result);
    }

private:
    std::string name_;
};

class JavaInstance {
public:
    // A new object made with the class's constructor.
    template <typename... A>
    static JavaInstance New(const std::string& className, A&&... args) {
        return JavaInstance(Runtime::NewObject(className, JavaArgs{ToJava(std::forward<A>(args))...}));
    }
    // Takes a handle of an object the caller received; a null object raises.
    explicit JavaInstance(JavaObjectPtr object);
    ~JavaInstance();
    JavaInstance(JavaInstance&& other) noexcept;
    JavaInstance& operator=(JavaInstance&&) = delete;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const JavaObjectPtr& Object() const { return object_; }

    JavaValue CallWith(const std::string& method, const JavaArgs& args) const {
        return Runtime::Call(object_, method, args);
    }

    template <typename R = void, typename... A>
    R Call(const std::string& method, A&&... args) const {
        const JavaValue result = CallWith(method, JavaArgs{ToJava(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return FromJava<R>(result);
    }

    // Calls a method answering an object and takes a handle of it.
    template <typename... A>
    JavaInstance CallObject(const std::string& method, A&&... args) const {
        return JavaInstance(Call<JavaObjectPtr>(method, std::forward<A>(args)...));
    }

    template <typename R>
    R Get(const std::string& field) const {
        return FromJava<R>(object_->GetField(field));
    }

private:
    JavaObjectPtr object_;
};

}  // namespace host::android
