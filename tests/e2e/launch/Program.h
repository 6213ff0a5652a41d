#pragma once

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace enginetest {

// A program started in a folder of its own, with no display and a writable folder "data" in
// that folder, its stdout and stderr together in a file there. Killed when it goes, if it
// still runs.
class Program {
public:
    Program(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment = {})
        : m_outputPath(folder + "output.txt")
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
                name != "LUMBRASTEL_DATA_DIR")
                variables.push_back(variable);
        }
        variables.push_back("LUMBRASTEL_DATA_DIR=" + folder + "data");
        variables.insert(variables.end(), environment.begin(), environment.end());
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv = pointers(words), envp = pointers(variables);
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return m_pid > 0; }
    void signal(int number) const { ::kill(m_pid, number); }

    // Waits for `text` in the output; false when the program ended or `seconds` went by first.
    bool waitForOutput(const std::string& text, double seconds)
    {
        return waitUntil(seconds, [&] { return output().find(text) != std::string::npos || hasEnded(); }) &&
               output().find(text) != std::string::npos;
    }
    // Waits for the end; false, and the program killed, when it still runs after `seconds`.
    bool waitForEnd(double seconds)
    {
        if (waitUntil(seconds, [&] { return hasEnded(); }))
            return true;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_ended = true;
        m_killed = true;
        return false;
    }
    // The exit status, or -1 when the program was killed or ended by a signal.
    int exitCode() const
    {
        return m_ended && !m_killed && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }
    std::string output() const
    {
        std::ifstream file(m_outputPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    static std::vector<char*> pointers(std::vector<std::string>& words)
    {
        std::vector<char*> result;
        for (std::string& word : words)
            result.push_back(word.data());
        result.push_back(nullptr);
        return result;
    }

    bool hasEnded()
    {
        if (!m_ended && m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended || m_pid <= 0;
    }

    template <class Done>
    static bool waitUntil(double seconds, Done done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::string m_outputPath;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    bool m_killed = false;
};

} // namespace enginetest
