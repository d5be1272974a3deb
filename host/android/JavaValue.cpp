#include "host/android/JavaValue.h"

namespace host::android {

std::string JavaTypeName(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "null";
            if constexpr (std::is_same_v<T, bool>) return "boolean";
            if constexpr (std::is_same_v<T, std::int16_t>) return "short";
            if constexpr (std::is_same_v<T, std::int32_t>) return "int";
            if constexpr (std::is_same_v<T, std::int64_t>) return "long";
            if constexpr (std::is_same_v<T, float>) return "float";
            if constexpr (std::is_same_v<T, double>) return "double";
            if constexpr (std::is_same_v<T, std::string>) return "java.lang.String";
            if constexpr (std::is_same_v<T, std::vector<std::string>>) return "java.lang.String[]";
            if constexpr (std::is_same_v<T, JavaObjectPtr>) return v ? v->ClassName() : "null";
            if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return "byte[]";
        },
        value);
}

JavaValue JavaObject::Invoke(const std::string& method, const JavaArgs&) {
    throw JavaException("java.lang.NoSuchMethodError: " + className_ + "." + method);
}

JavaValue JavaObject::GetField(const std::string& name) const {
    std::lock_guard guard(fieldsLock_);
    const auto it = fields_.find(name);
    if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError: " + className_ + "." + name);
    return it->second;
}

void JavaObject::SetField(const std::string& name, JavaValue value) {
    std::lock_guard guard(fieldsLock_);
    fields_[name] = std::move(value);
}

JavaValue ScriptedObject::Invoke(const std::string& method, const JavaArgs& args) {
    const auto it = methods_.find(method);
    if (it == methods_.end()) return JavaObject::Invoke(method, args);
    return it->second(*this, args);
}

JavaValue JavaHashMap::Invoke(const std::string& method, const JavaArgs& args) {
    std::lock_guard guard(lock_);
    if (method == "put" && args.size() == 2) {
        const auto key = FromJava<std::string>(args[0]);
        const auto value = FromJava<std::string>(args[1]);
        const auto it = entries_.find(key);
        JavaValue previous = it == entries_.end() ? JavaValue{} : JavaValue{it->second};
        entries_[key] = value;
        return previous;
    }
    if (method == "get" && args.size() == 1) {
        const auto it = entries_.find(FromJava<std::string>(args[0]));
        return it == entries_.end() ? JavaValue{} : JavaValue{it->second};
    }
    if (method == "size" && args.empty()) return static_cast<std::int32_t>(entries_.size());
    return JavaObject::Invoke(method, args);
}

std::map<std::string, std::string> JavaHashMap::Entries() const {
    std::lock_guard guard(lock_);
    return entries_;
}

}  // namespace host::android
