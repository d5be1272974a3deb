// Values that cross the boundary to the Android half: the Android primitive types, strings,
// string arrays, byte arrays and object references. A failing Android call raises JavaException.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace host::android {

class JavaObject;

using JavaObjectPtr = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, std::int16_t, std::int32_t, std::int64_t, float, double,
                               std::string, std::vector<std::string>, JavaObjectPtr, std::vector<std::uint8_t>>;
using JavaArgs = std::vector<JavaValue>;

// An exception thrown on the Android side, surfaced to the caller of the call.
class JavaException : public std::runtime_error {
public:
    explicit JavaException(const std::string& message) : std::runtime_error(message) {}
};

// Puts a C++ value in the form the Android side receives it. Texts become strings (never
// booleans), 16-bit integers stay short, 32-bit integers int, 64-bit integers long.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(std::int16_t v) { return v; }
inline JavaValue ToJava(std::int32_t v) { return v; }
inline JavaValue ToJava(std::int64_t v) { return v; }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v ? v : ""); }
inline JavaValue ToJava(std::string v) { return v; }
inline JavaValue ToJava(std::vector<std::string> v) { return v; }
inline JavaValue ToJava(JavaObjectPtr v) { return v; }
inline JavaValue ToJava(std::vector<std::uint8_t> v) { return v; }
inline JavaValue ToJava(JavaValue v) { return v; }

// Names the Android type of a value, for error texts and call records.
std::string JavaTypeName(const JavaValue& value);

// Reads a value as T; a value of another type raises JavaException, as a call with the
// wrong signature would. std::monostate (null) reads as an empty object reference.
template <typename T>
T FromJava(const JavaValue& value) {
    if constexpr (std::is_same_v<T, JavaObjectPtr>) {
        if (std::holds_alternative<std::monostate>(value)) return nullptr;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (std::holds_alternative<std::monostate>(value)) return std::string();
    }
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw JavaException("java.lang.NoSuchMethodError: result is " + JavaTypeName(value));
}

// One Android object. Subclasses are the stand-in's classes (and the framework's listener
// proxies); fields are plain values for objects that are only read.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
public:
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& ClassName() const { return className_; }

    // An instance method; unknown names raise JavaException.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

    JavaValue GetField(const std::string& name) const;
    void SetField(const std::string& name, JavaValue value);

private:
    std::string className_;
    mutable std::mutex fieldsLock_;
    std::map<std::string, JavaValue> fields_;
};

// An object whose methods are plain functions, for small stand-in classes.
class ScriptedObject : public JavaObject {
public:
    using Method = std::function<JavaValue(ScriptedObject& self, const JavaArgs& args)>;

    explicit ScriptedObject(std::string className) : JavaObject(std::move(className)) {}
    void Define(const std::string& method, Method body) { methods_[method] = std::move(body); }
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override;

private:
    std::map<std::string, Method> methods_;
};

// java.util.HashMap of strings, as the stand-in keeps it.
class JavaHashMap : public JavaObject {
public:
    JavaHashMap() : JavaObject("java.util.HashMap") {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override;
    std::map<std::string, std::string> Entries() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::string> entries_;
};

// A framework object that implements an Android listener interface. The Android half
// calls OnInvoke on threads of its own.
class JavaProxy : public JavaObject {
public:
    explicit JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) final { return OnInvoke(method, args); }

protected:
    virtual JavaValue OnInvoke(const std::string& method, const JavaArgs& args) = 0;
};

}  // namespace host::android
