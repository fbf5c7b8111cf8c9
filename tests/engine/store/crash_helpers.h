#pragma once
// Runs a write in a child process that is killed just before the temporary file is renamed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/file.h"

namespace store_tests {

// Forks; the child runs the write with a hook that kills it before the rename. True when the
// child died by that signal (so the rename never happened).
inline bool killedBeforeRename(const std::function<void()>& write) {
    pid_t pid = ::fork();
    if (pid == 0) {
        engine::store::setBeforeRenameHook([](const std::filesystem::path&) { ::raise(SIGKILL); });
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Files in the folder whose names start with the prefix.
inline std::vector<std::string> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace store_tests
