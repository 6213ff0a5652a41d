/*
 * Keeps a table of C++ callables that answer for static Java methods, and runs queued functions on
 * one worker thread. Registration checks the signature text and stores the callable under class
 * path and method name plus signature. A call finds the entry, compares argument and result codes,
 * copies the callable out and runs it on the caller's thread with the registry unlocked. The
 * worker has its own mutex and queue, separate from the registry, and is started by the first
 * function handed to it.
 */
#include "engine/jni/JniHelper.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {

namespace {
const char* const kTag = "jni";

// One registered callable with its signature already split up, so that invoke can compare the
// codes without parsing again.
struct Method {
    JniHelper::Invoker invoker;
    std::string argumentCodes;  // the part between the parentheses
    char resultCode = 'V';
};

// class path -> (method name + signature) -> stand-in
std::mutex g_registryMutex;
// Guarded by g_registryMutex. The inner key joins name and signature, as in "getCount()I", so
// overloads of one name live side by side.
std::map<std::string, std::map<std::string, Method>> g_registry;

// One argument or result code at text[pos]; moves pos past it.
bool readTypeCode(const std::string& text, size_t& pos, bool result, char& code)
{
    static const std::string kString = "Ljava/lang/String;";
    if (pos >= text.size())
        return false;
    char c = text[pos];
    // V is accepted only as a result, and the byte array below only as an argument.
    if (c == 'Z' || c == 'I' || c == 'F' || (result && c == 'V')) {
        code = c;
        ++pos;
        return true;
    }
    if (text.compare(pos, kString.size(), kString) == 0) {
        code = 'L';
        pos += kString.size();
        return true;
    }
    if (!result && text.compare(pos, 2, "[B") == 0) {
        code = '[';
        pos += 2;
        return true;
    }
    return false;
}

// Succeeds only if the whole text is used up. For "(ILjava/lang/String;)V" the loop moves pos from
// 1 to 2 and then by 18 to 20, the closing parenthesis; the argument codes are the 19 characters
// before it, and V must be the last one.
bool parseSignature(const std::string& signature, std::string& argumentCodes, char& resultCode)
{
    if (signature.empty() || signature[0] != '(')
        return false;
    size_t pos = 1;
    char code = 0;
    while (pos < signature.size() && signature[pos] != ')')
        if (!readTypeCode(signature, pos, false, code))
            return false;
    // The loop also ends when the text runs out, so a missing ")" is caught here.
    if (pos >= signature.size())
        return false;
    argumentCodes = signature.substr(1, pos - 1);
    ++pos;
    return readTypeCode(signature, pos, true, resultCode) && pos == signature.size();
}

// The mutex guards the queue and the three flags. wake tells the worker that there is a task or a
// stop request; idle tells waiters that a task has ended or the loop is over.
struct JavaThread {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    std::thread thread;
    bool running = false;
    bool stopping = false;
    bool busy = false;

    void loop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // The wait returned with nothing queued, so a stop was requested. Testing the queue
            // rather than stopping lets tasks queued before the stop run first.
            if (queue.empty())
                break;
            std::function<void()> function = std::move(queue.front());
            queue.pop_front();
            // Set before the lock is released. The queue may be empty now while the task still
            // runs, and without this flag waitForJavaThread would return too early.
            busy = true;
            // The task runs unlocked, so it can queue further tasks through runOnJavaThread
            // without blocking on this mutex.
            lock.unlock();
            // An exception that left the thread function would end the whole process through
            // std::terminate. Here it costs one log line and the loop goes on.
            try {
                function();
            } catch (const std::exception& e) {
                log::error(kTag, "A Java-side task threw: %s", e.what());
            } catch (...) {
                log::error(kTag, "A Java-side task threw");
            }
            lock.lock();
            busy = false;
            idle.notify_all();
        }
        idle.notify_all();
    }
};

JavaThread& javaThread()
{
    // Never destroyed: a task still queued at exit must not find its thread gone.
    static JavaThread* instance = new JavaThread();
    return *instance;
}
} // namespace

bool JniHelper::isValidSignature(const std::string& signature)
{
    std::string codes;
    char result = 0;
    return parseSignature(signature, codes, result);
}

bool JniHelper::registerInvoker(const std::string& classPath, const std::string& method, const std::string& signature,
                                const std::string& callableSignature, Invoker invoker)
{
    std::string codes;
    char result = 0;
    // Valid syntax alone is not enough: a callable that takes an int and gives a bool has the
    // signature "(I)Z", and registering it as "(I)V" is refused by the comparison further down.
    if (classPath.empty() || method.empty() || !parseSignature(signature, codes, result)) {
        log::error(kTag, "Cannot register %s.%s: \"%s\" is not a signature the bridge understands", classPath.c_str(),
                   method.c_str(), signature.c_str());
        return false;
    }
    if (signature != callableSignature) {
        log::error(kTag, "Cannot register %s.%s%s: the stand-in takes and gives %s", classPath.c_str(), method.c_str(),
                   signature.c_str(), callableSignature.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(g_registryMutex);
    // Assigning through operator[] creates the class entry when needed and replaces a callable
    // already stored under the same key.
    g_registry[classPath][method + signature] = Method{std::move(invoker), codes, result};
    return true;
}

void JniHelper::unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto found = g_registry.find(classPath);
    if (found == g_registry.end())
        return;
    found->second.erase(method + signature);
    // An emptied class is removed too, so that a later lookup reports the class as missing, not
    // just the method.
    if (found->second.empty())
        g_registry.erase(found);
}

void JniHelper::unregisterAll()
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_registry.clear();
}

// Uses find, because operator[] would add an empty entry for each class that is merely asked
// about.
bool JniHelper::hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto foundClass = g_registry.find(classPath);
    return foundClass != g_registry.end() && foundClass->second.count(method + signature) != 0;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const std::string& classPath, const std::string& method,
                                    const std::string& signature)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto foundClass = g_registry.find(classPath);
    if (foundClass == g_registry.end()) {
        log::error(kTag, "Class %s not found", classPath.c_str());
        return false;
    }
    auto foundMethod = foundClass->second.find(method + signature);
    if (foundMethod == foundClass->second.end()) {
        log::error(kTag, "Static method %s%s not found in class %s", method.c_str(), signature.c_str(),
                   classPath.c_str());
        return false;
    }
    // Elements of a std::map keep their address until they are erased, so these pointers last as
    // long as the entry does. invoke does not follow them; it works from the three strings below.
    info.classID = &foundClass->second;
    info.methodID = &foundMethod->second;
    info.classPath = classPath;
    info.methodName = method;
    info.signature = signature;
    return true;
}

JniValue JniHelper::invoke(const JniMethodInfo& info, const std::string& argumentCodes, char resultCode,
                           std::vector<JniValue> args)
{
    Invoker invoker;
    {
        // Looked up again by name: the method may have been replaced since the info was made.
        std::lock_guard<std::mutex> lock(g_registryMutex);
        auto foundClass = g_registry.find(info.classPath);
        const Method* method = nullptr;
        if (foundClass != g_registry.end()) {
            auto foundMethod = foundClass->second.find(info.methodName + info.signature);
            if (foundMethod != foundClass->second.end())
                method = &foundMethod->second;
        }
        if (!method) {
            log::error(kTag, "Static method %s%s of %s is not registered", info.methodName.c_str(),
                       info.signature.c_str(), info.classPath.c_str());
            return JniValue();
        }
        // The callable reads its arguments by position and type, so count and types must agree
        // before it runs. Asking for an int from a "()V" method stops here, and the typed call
        // then returns its fallback 0.
        if (method->argumentCodes != argumentCodes || method->resultCode != resultCode) {
            log::error(kTag, "Call of %s.%s%s with arguments (%s) and a %c result does not match its signature",
                       info.classPath.c_str(), info.methodName.c_str(), info.signature.c_str(), argumentCodes.c_str(),
                       resultCode);
            return JniValue();
        }
        // A copy, because the entry may be replaced or erased once the lock is gone. Changes a
        // callable makes to its by-value captures are therefore lost after the call; lasting state
        // must sit behind a pointer or reference.
        invoker = method->invoker;
    }
    // Outside the lock: a stand-in may call the bridge again.
    try {
        return invoker(args);
    } catch (const std::exception& e) {
        log::error(kTag, "%s.%s threw: %s", info.classPath.c_str(), info.methodName.c_str(), e.what());
    } catch (...) {
        log::error(kTag, "%s.%s threw", info.classPath.c_str(), info.methodName.c_str());
    }
    return JniValue();
}

JniValue JniHelper::invokeByName(const std::string& classPath, const std::string& method,
                                 const std::string& argumentCodes, char resultCode, std::vector<JniValue> args)
{
    static const char* const kResult[] = {"V", "Z", "I", "F", "Ljava/lang/String;"};
    const std::string codes = "VZIFL";
    // The position in codes selects the text in kResult, so both must keep the same order: 'L' is
    // at 4 and gives the string type. Arguments "I" with result 'Z' make "(I)Z". resultCode must
    // be one of the five letters, since the index is not checked.
    const std::string signature = "(" + argumentCodes + ")" + kResult[codes.find(resultCode)];
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, method, signature))
        return JniValue();
    return invoke(info, argumentCodes, resultCode, std::move(args));
}

void JniHelper::runOnJavaThread(std::function<void()> function)
{
    JavaThread& java = javaThread();
    std::lock_guard<std::mutex> lock(java.mutex);
    if (!java.running) {
        java.running = true;
        java.stopping = false;
        // The new thread blocks on the mutex held here, so it first looks at the queue after the
        // function below has been added.
        java.thread = std::thread([&java] { java.loop(); });
    }
    java.queue.push_back(std::move(function));
    java.wake.notify_one();
}

void JniHelper::waitForJavaThread()
{
    JavaThread& java = javaThread();
    std::unique_lock<std::mutex> lock(java.mutex);
    // Not running counts as done, so this returns at once when no thread was started. It must not
    // be called from a task on the Java thread, where busy stays true until that task returns.
    java.idle.wait(lock, [&java] { return !java.running || (java.queue.empty() && !java.busy); });
}

void JniHelper::stopJavaThread()
{
    JavaThread& java = javaThread();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(java.mutex);
        if (!java.running)
            return;
        java.stopping = true;
        java.wake.notify_one();
        // Moved out under the lock but joined outside it, because the loop needs the mutex to
        // finish. It also leaves java.thread empty, as a later start requires: assigning over a
        // joinable std::thread ends the process.
        thread = std::move(java.thread);
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();  // asked from a task on that thread: it ends by itself
    } else {
        thread.join();
    }
    std::lock_guard<std::mutex> lock(java.mutex);
    java.running = false;
    java.stopping = false;
}

} // namespace engine
