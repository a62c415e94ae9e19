#include "kdplt/WatchedRun.h"

#include "kdplt/OutputFiles.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <ostream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace femplt::kdplt {

namespace {

// Records on the pipe from the child: a kind byte, a 32-bit length, the bytes.
enum Record : char { kPhase = 'P', kThrown = 'X', kSummary = 'O', kErrors = 'E' };

int childPipe = -1;

void Send(char kind, const std::string& text) {
    if (childPipe < 0)
        return;
    std::string record(1, kind);
    const auto length = static_cast<std::uint32_t>(text.size());
    record.append(reinterpret_cast<const char*>(&length), sizeof length);
    record += text;
    const char* at = record.data();
    std::size_t left = record.size();
    while (left > 0) {
        const ssize_t written = write(childPipe, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
}

std::string CurrentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        return text;
    } catch (...) {
        return "an exception of unknown type";
    }
}

// Gmsh throws from inside its OpenMP loops, where nothing can catch it: the text still
// reaches the parent before the abort.
[[noreturn]] void SayAndAbort() {
    Send(kThrown, CurrentExceptionText());
    std::abort();
}

[[noreturn]] void RunChild(const ChildWork& work, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    std::set_terminate(SayAndAbort);
    std::ostringstream summary;
    std::ostringstream errors;
    int code = kExitFailed;
    try {
        code = work([](RunPhase phase) { Send(kPhase, std::string(1, static_cast<char>(phase))); },
                    summary, errors);
    } catch (...) {
        Send(kThrown, CurrentExceptionText());
        code = 70;
    }
    Send(kSummary, summary.str());
    Send(kErrors, errors.str());
    close(childPipe);
    _exit(code);
}

void Parse(const std::string& bytes, ChildEnd& end) {
    std::size_t at = 0;
    while (at + 1 + sizeof(std::uint32_t) <= bytes.size()) {
        const char kind = bytes[at];
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 1, sizeof length);
        at += 1 + sizeof length;
        if (length > bytes.size() - at)
            break; // cut off by the child's death
        const std::string text = bytes.substr(at, length);
        at += length;
        switch (kind) {
        case kPhase:
            end.phase = text.empty() ? 0 : text[0];
            break;
        case kThrown:
            end.thrown = text;
            break;
        case kSummary:
            end.summary += text;
            break;
        case kErrors:
            end.errors += text;
            break;
        default:
            break;
        }
    }
}

} // namespace

ChildEnd RunInChild(const ChildWork& work) {
    ChildEnd end;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        end.thrown = std::string("no pipe to a child: ") + std::strerror(errno);
        return end;
    }
    std::fflush(nullptr); // nothing buffered may come out twice
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        childPipe = ends[1];
        RunChild(work, parent);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        end.thrown = std::string("no child process: ") + std::strerror(errno);
        return end;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        end.signal = WTERMSIG(status);
    Parse(bytes, end);
    return end;
}

int ReportChildEnd(const SolverArguments& arguments, const ChildEnd& end, std::ostream& errors) {
    const bool analysis = end.phase == static_cast<char>(RunPhase::analysis);
    const int code = analysis ? kSolverErrorAnalysisCrashed : kSolverErrorMesherCrashed;
    std::string reason =
        analysis ? "the plate analysis ended abnormally" : "the mesher failed inside Gmsh";
    if (end.signal != 0)
        reason += std::string(": killed by signal ") + std::to_string(end.signal) + " (" +
                  strsignal(end.signal) + ")";
    else
        reason += ": exit status " + std::to_string(end.exitCode);
    if (!end.thrown.empty())
        reason += " after " + end.thrown;
    errors << "KDPlt.exe: error " << code << ": " << reason << '\n';

    // A rename is whole or absent, but a results run may have renamed its mesh file already.
    std::string errorPath = MeshErrorPathFor(arguments.meshPath);
    std::string head(kMeshErrorHead);
    std::remove(arguments.meshPath.c_str());
    if (arguments.resultsPath) {
        std::remove(arguments.resultsPath->c_str());
        errorPath = ResultsErrorPathFor(*arguments.resultsPath);
        head = kResultsErrorHead;
    }
    try {
        WriteWholeFile(errorPath, ErrorFileText(head, {code}, {}));
    } catch (const std::exception& exception) {
        errors << "KDPlt.exe: " << exception.what() << '\n';
    }
    return kExitFailed;
}

int RunSolverWatched(const SolverArguments& arguments, std::ostream& summary,
                     std::ostream& errors) {
    const ChildEnd end =
        RunInChild([&](const PhaseReport& report, std::ostream& out, std::ostream& err) {
            return RunSolver(arguments, out, err, report);
        });
    summary << end.summary;
    errors << end.errors;
    if (end.signal == 0 && (end.exitCode == kExitMeshWritten || end.exitCode == kExitFailed))
        return end.exitCode;
    return ReportChildEnd(arguments, end, errors);
}

} // namespace femplt::kdplt
