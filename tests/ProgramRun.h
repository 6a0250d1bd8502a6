#pragma once
// Runs the built `flockrun` program as a shell command and collects what it prints, for tests
// of the real program (options, exit codes, output lines).
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fr::test {

struct ProgramRun {
  int exitCode = -1;   ///< -1 when the program did not exit normally
  std::string output;  ///< standard output and error together
};

/// Runs `program` with `args` (shell words), after `prefix` (e.g. "env -u DISPLAY ").
inline ProgramRun RunProgram(const std::string& program, const std::string& args, const std::string& prefix = "") {
  ProgramRun r;
  const std::string command = prefix + "'" + program + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

/// What a run printed on each stream.
struct SplitProgramRun {
  int exitCode = -1;  ///< -1 when the program did not exit normally
  std::string out;    ///< standard output
  std::string err;    ///< standard error
};

/// Runs `program` with `args` like RunProgram, keeping standard output and error apart.
inline SplitProgramRun RunProgramSplit(const std::string& program, const std::string& args,
                                       const std::string& prefix = "") {
  SplitProgramRun r;
  std::string pattern = (std::filesystem::temp_directory_path() / "flock-stderr-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return r;
  close(fd);
  const std::string command = prefix + "'" + program + "' " + args + " 2>'" + pattern + "'";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream in(pattern, std::ios::binary);
  r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(pattern);
  return r;
}

}  // namespace fr::test
