/*
 * Serves the game as a line protocol: each request line goes to one DriverSession and comes back
 * as one reply line. The real stdout is set aside before the session is built, so that output made
 * while building is diverted as well. The loop ends on quit or at the end of input.
 */
#include "app/Driver.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/DriverSession.h"
#include "app/LanguageChoice.h"
#include "app/ResourceLocator.h"
#include "platform/prefs/JsonFilePreferences.h"
#include "platform/prefs/MemoryPreferences.h"

namespace {

std::unique_ptr<platform::PreferencesStore> OpenPrefs(const std::string& file) {
    if (!file.empty()) return std::make_unique<platform::JsonFilePreferences>(file);
    return std::make_unique<platform::MemoryPreferences>();
}

} // namespace

int Driver::Run(const AppOptions& options) {
    // Replies own stdout: anything else that writes there (std::cout, printf) is sent to stderr.
    std::fflush(stdout);
    // Saved before dup2 redirects the descriptor; afterwards the real stdout would be out of
    // reach.
    const int replyFd = dup(STDOUT_FILENO);
    if (replyFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::perror("quizgame: driver");
        return 1;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> replies(fdopen(replyFd, "w"), &std::fclose);
    if (!replies) {
        std::perror("quizgame: driver");
        return 1;
    }

    DriverSession::Setup setup;
    setup.prefs = OpenPrefs(options.prefsFile);
    setup.resourcesDir = ResourceLocator::ForThisProcess(options.resourcesDir);
    // Not the environment's: a driven game is the same on every machine unless told a language.
    setup.language = LanguageChoice::Pick(options.language, {});
    setup.reducedMotion = options.reducedMotion;
    DriverSession session(std::move(setup));

    std::string line;
    while (!session.Finished() && std::getline(std::cin, line)) {
        const std::string reply = session.Handle(line);
        std::fputs(reply.c_str(), replies.get());
        std::fputc('\n', replies.get());
        // Into a pipe stdio buffers whole blocks, so a client waiting for its reply would hang
        // without this.
        std::fflush(replies.get());
    }
    return 0;
}
