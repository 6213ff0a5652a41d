#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The bridge to the platform's Java classes.
//
// Game code calls static Java methods by class path, method name and JNI signature, exactly
// as it would on a phone:
//
//     JniMethodInfo info;
//     if (JniHelper::getStaticMethodInfo(info, "cn/quendrix/toolkit/FunctionLibrary", "doEventByName",
//                                        "(Ljava/lang/String;)V"))
//         JniHelper::callStaticVoidMethod(info, std::string("daily_gift"));
//
// or in one step, with the signature worked out from the argument types (a missing class or
// method is logged and the call gives the default result: false, 0, 0.0f or ""):
//
//     int n = JniHelper::callStaticIntMethod("cn/quendrix/toolkit/FunctionLibrary", "getCount");
//
// On this machine the Java side is made of C++ stand-ins. A stand-in registers a callable under
// the same triple; its parameter and result types must match the signature, else registration
// fails with a log line:
//
//     JniHelper::registerStaticMethod("cn/quendrix/toolkit/FunctionLibrary", "doEventByName",
//                                     "(Ljava/lang/String;)V", [](const std::string& event) { ... });
//
// Types: Z bool, I int, F float, Ljava/lang/String; std::string, [B JniByteArray (arguments
// only); results V void, Z, I, F and the string.
//
// The real Java side answers on threads of its own and calls the system back through its
// exported native callbacks. A stand-in does the same by handing the work to the bridge's Java
// thread, which calls the native callback there:
//
//     JniHelper::registerStaticMethod("cn/quendrix/toolkit/RewardedAdsLibrary", "showRewardedAd", "()V", [] {
//         JniHelper::runOnJavaThread([] { Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr); });
//     });
//
// and the native callback, as on a phone, only queues the real work for the engine thread:
//
//     SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread([=] { ... });
//
// Calls into the bridge are made on the engine thread; the registry itself is thread-safe.
using JniByteArray = std::vector<uint8_t>;
using JniValue = std::variant<std::monostate, bool, int, float, std::string, JniByteArray>;

class JniHelper;

// What getStaticMethodInfo found: the class and the method of one registered triple.
struct JniMethodInfo {
    void* env = nullptr;       // kept for the shape of JNI code; there is no VM here
    const void* classID = nullptr;
    const void* methodID = nullptr;
    std::string classPath;
    std::string methodName;
    std::string signature;
};

class JniHelper {
public:
    using Invoker = std::function<JniValue(const std::vector<JniValue>& args)>;

    // True when the class has a method of that name and signature; else false and a log line
    // that says whether the class or the method is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath, const std::string& method,
                                    const std::string& signature);

    // Like getStaticMethodInfo, without a log line: for code that registers a default stand-in.
    static bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature);

    // Registers (or replaces) a stand-in. False, with a log line, when the signature is not
    // well formed or does not match the callable's parameter and result types.
    template <class Callable>
    static bool registerStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, Callable callable);
    static void unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature);
    // Forgets every stand-in (tests).
    static void unregisterAll();

    // Typed calls, by looked-up method or by name (signature from the argument types).
    template <class... Args> static void callStaticVoidMethod(const JniMethodInfo& info, Args&&... args);
    template <class... Args> static bool callStaticBooleanMethod(const JniMethodInfo& info, Args&&... args);
    template <class... Args> static int callStaticIntMethod(const JniMethodInfo& info, Args&&... args);
    template <class... Args> static float callStaticFloatMethod(const JniMethodInfo& info, Args&&... args);
    template <class... Args> static std::string callStaticStringMethod(const JniMethodInfo& info, Args&&... args);
    template <class... Args> static void callStaticVoidMethod(const std::string& classPath, const std::string& method, Args&&... args);
    template <class... Args> static bool callStaticBooleanMethod(const std::string& classPath, const std::string& method, Args&&... args);
    template <class... Args> static int callStaticIntMethod(const std::string& classPath, const std::string& method, Args&&... args);
    template <class... Args> static float callStaticFloatMethod(const std::string& classPath, const std::string& method, Args&&... args);
    template <class... Args> static std::string callStaticStringMethod(const std::string& classPath, const std::string& method, Args&&... args);

    // The Java side's thread: runs functions one after another, in order, off the engine thread.
    static void runOnJavaThread(std::function<void()> function);
    // Blocks until everything handed to the Java thread so far has run (tests).
    static void waitForJavaThread();
    // Runs what is queued, then ends the Java thread; a later runOnJavaThread starts it again.
    static void stopJavaThread();

    // Whether a signature is one the bridge understands: "(" argument codes ")" result code.
    static bool isValidSignature(const std::string& signature);

private:
    template <class T> struct TypeCode;
    template <class F> struct Traits;

    static bool registerInvoker(const std::string& classPath, const std::string& method, const std::string& signature,
                                const std::string& callableSignature, Invoker invoker);
    // Runs the method; a missing method, a signature that the arguments do not match, or a
    // stand-in that throws gives an empty result and a log line.
    static JniValue invoke(const JniMethodInfo& info, const std::string& argumentCodes, char resultCode,
                           std::vector<JniValue> args);
    static JniValue invokeByName(const std::string& classPath, const std::string& method,
                                 const std::string& argumentCodes, char resultCode, std::vector<JniValue> args);

    template <class T> static JniValue toValue(T&& value);
    template <class... Args> static std::string codesOf();
    template <class R> static R resultAs(const JniValue& value, R fallback);
    template <class R, class Tuple, class F, size_t... I>
    static JniValue apply(F& callable, const std::vector<JniValue>& args, std::index_sequence<I...>);
};

// ---- implementation ------------------------------------------------------------------------

template <> struct JniHelper::TypeCode<void> { static constexpr const char* code = "V"; };
template <> struct JniHelper::TypeCode<bool> { static constexpr const char* code = "Z"; };
template <> struct JniHelper::TypeCode<int> { static constexpr const char* code = "I"; };
template <> struct JniHelper::TypeCode<float> { static constexpr const char* code = "F"; };
template <> struct JniHelper::TypeCode<std::string> { static constexpr const char* code = "Ljava/lang/String;"; };
template <> struct JniHelper::TypeCode<const char*> { static constexpr const char* code = "Ljava/lang/String;"; };
template <> struct JniHelper::TypeCode<char*> { static constexpr const char* code = "Ljava/lang/String;"; };
template <> struct JniHelper::TypeCode<JniByteArray> { static constexpr const char* code = "[B"; };

template <class F> struct JniHelper::Traits : Traits<decltype(&F::operator())> {};
template <class C, class R, class... A> struct JniHelper::Traits<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A> struct JniHelper::Traits<R (C::*)(A...)> : Traits<R (C::*)(A...) const> {};
template <class R, class... A> struct JniHelper::Traits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A> struct JniHelper::Traits<R(A...)> : Traits<R (*)(A...)> {};

template <class... Args> std::string JniHelper::codesOf()
{
    std::string codes;
    ((codes += TypeCode<std::decay_t<Args>>::code), ...);
    return codes;
}

template <class T> JniValue JniHelper::toValue(T&& value)
{
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        const char* text = value;  // a string literal arrives as an array reference
        return JniValue(text ? std::string(text) : std::string());
    }
    else
        return JniValue(D(std::forward<T>(value)));
}

template <class R> R JniHelper::resultAs(const JniValue& value, R fallback)
{
    const R* result = std::get_if<R>(&value);
    return result ? *result : fallback;
}

template <class R, class Tuple, class F, size_t... I>
JniValue JniHelper::apply(F& callable, const std::vector<JniValue>& args, std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<R>) {
        callable(std::get<std::tuple_element_t<I, Tuple>>(args[I])...);
        return JniValue();
    } else if constexpr (std::is_same_v<R, const char*> || std::is_same_v<R, char*>) {
        // Never let a text result turn into the bool alternative of the variant.
        R text = callable(std::get<std::tuple_element_t<I, Tuple>>(args[I])...);
        return JniValue(std::string(text ? text : ""));
    } else {
        return JniValue(static_cast<R>(callable(std::get<std::tuple_element_t<I, Tuple>>(args[I])...)));
    }
}

template <class Callable>
bool JniHelper::registerStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, Callable callable)
{
    using T = Traits<std::decay_t<Callable>>;
    using Tuple = typename T::Args;
    using R = std::decay_t<typename T::Result>;
    constexpr size_t count = std::tuple_size_v<Tuple>;
    std::string callableSignature = "(" + std::apply([](auto... a) { return codesOf<decltype(a)...>(); }, Tuple()) +
                                    ")" + TypeCode<R>::code;
    Invoker invoker = [callable](const std::vector<JniValue>& args) mutable -> JniValue {
        return apply<R, Tuple>(callable, args, std::make_index_sequence<count>());
    };
    return registerInvoker(classPath, method, signature, callableSignature, std::move(invoker));
}

#define ENGINE_JNI_CALLS(Name, R, Code, Fallback)                                                                \
    template <class... Args> R JniHelper::callStatic##Name##Method(const JniMethodInfo& info, Args&&... args)     \
    {                                                                                                             \
        JniValue result = invoke(info, codesOf<Args...>(), Code, {toValue(std::forward<Args>(args))...});         \
        return static_cast<R>(resultAs(result, Fallback));                                                        \
    }                                                                                                             \
    template <class... Args>                                                                                      \
    R JniHelper::callStatic##Name##Method(const std::string& classPath, const std::string& method, Args&&... args) \
    {                                                                                                             \
        JniValue result = invokeByName(classPath, method, codesOf<Args...>(), Code, {toValue(std::forward<Args>(args))...}); \
        return static_cast<R>(resultAs(result, Fallback));                                                        \
    }
ENGINE_JNI_CALLS(Boolean, bool, 'Z', false)
ENGINE_JNI_CALLS(Int, int, 'I', 0)
ENGINE_JNI_CALLS(Float, float, 'F', 0.0f)
ENGINE_JNI_CALLS(String, std::string, 'L', std::string())
#undef ENGINE_JNI_CALLS

template <class... Args> void JniHelper::callStaticVoidMethod(const JniMethodInfo& info, Args&&... args)
{
    invoke(info, codesOf<Args...>(), 'V', {toValue(std::forward<Args>(args))...});
}

template <class... Args>
void JniHelper::callStaticVoidMethod(const std::string& classPath, const std::string& method, Args&&... args)
{
    invokeByName(classPath, method, codesOf<Args...>(), 'V', {toValue(std::forward<Args>(args))...});
}

} // namespace engine
