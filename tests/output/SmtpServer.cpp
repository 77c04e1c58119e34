/*
 * Starts child processes for the mail tests and turns what they leave behind into plain structs.
 * Children run without a shell: RunCommand reads one through a pipe to its end, while the
 * SmtpServer constructor sends its server's output to a log file and polls that file for the port.
 * After that the object and the server meet in the inbox folder, which Delivered, Received and
 * Connections read afresh at each call. The constructor leaves the failures it checks for in
 * error_, so running() has to be asked before the port is used.
 */
#include "SmtpServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace qv::test {

namespace {

std::string Script() { return std::string(QUORVANE_SOURCE_DIR) + "/tests/output/smtp_server.py"; }

// A file that does not exist reads as an empty string, so callers can poll for one that is not
// written yet.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A negative in gives the child /dev/null as input. The caller keeps its own descriptors and has
// to wait for the child; -1 means it was not started.
pid_t Spawn(const std::vector<std::string>& argv, int in, int out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0)
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 stay open across exec while the O_CLOEXEC originals close, so the
  // child holds no extra pipe end.
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

// exitCode stays -1 when the pipe or the child could not be made.
CommandResult RunCommand(const std::vector<std::string>& argv) {
  CommandResult result;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  pid_t pid = Spawn(argv, -1, out[1]);
  ::close(out[1]);
  // The write end is already closed here; held open, it would keep the read from ever seeing the
  // end. Reading before waiting also keeps a talkative child from blocking on a full pipe.
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  ::close(out[0]);
  if (pid < 0) return result;
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string PythonWithAiosmtpd() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (RunCommand({python, "-c", "import aiosmtpd"}).exitCode == 0) return python;
  }
  return {};
}

ParsedMessage ParseMessageFile(const std::string& path) {
  ParsedMessage parsed;
  std::string python = PythonWithAiosmtpd();
  // Without aiosmtpd the parse is still tried; if that fails, the script's output lands in error.
  if (python.empty()) python = "python3";
  CommandResult r = RunCommand({python, Script(), "parse", path});
  if (r.exitCode != 0) {
    parsed.error = r.output;
    return parsed;
  }
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line) && !line.empty()) {
    // This line is a count and not a header. Without it defects stays -1.
    if (line.rfind("Defects: ", 0) == 0) {
      parsed.defects = std::stoi(line.substr(9));
      continue;
    }
    size_t colon = line.find(": ");
    std::string name = line.substr(0, colon);
    parsed.headerNames.push_back(name);
    // In "To: a" the colon is at 2 and the value starts at 4. A repeated header keeps its last
    // value here, but headerNames lists it each time.
    parsed.headers[name] = colon == std::string::npos ? "" : line.substr(colon + 2);
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  parsed.body = rest.str();
  parsed.ok = true;
  return parsed;
}

ParsedMessage ParseMessageText(const std::string& raw) {
  TempFolder folder;
  return ParseMessageFile(folder.Write("message.eml", raw));
}

SmtpServer::SmtpServer(SmtpServerOptions options) {
  std::string python = PythonWithAiosmtpd();
  if (python.empty()) {
    error_ = "no python3 with aiosmtpd (python3-aiosmtpd)";
    return;
  }
  std::filesystem::create_directories(folder_.File("inbox"));
  std::vector<std::string> argv = {python, Script(), "serve", "--folder", folder_.File("inbox")};
  for (const std::string& r : options.refuse) {
    argv.push_back("--refuse");
    argv.push_back(r);
  }
  if (options.tls) {
    certificate_ = folder_.File("cert.pem");
    std::string key = folder_.File("key.pem");
    CommandResult made = RunCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                     key, "-out", certificate_, "-days", "1", "-subj", "/CN=localhost",
                                     "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    if (made.exitCode != 0) {
      error_ = "openssl could not make a certificate: " + made.output;
      return;
    }
    argv.insert(argv.end(), {"--cert", certificate_, "--key", key});
  }
  if (!options.user.empty())
    argv.insert(argv.end(), {"--user", options.user, "--password", options.password});
  for (const auto& [address, reply] : options.rcptReplies)
    argv.insert(argv.end(), {"--reply-rcpt", address + "=" + reply});
  if (!options.dataReply.empty()) argv.insert(argv.end(), {"--reply-data", options.dataReply});
  if (options.stall) argv.push_back("--stall");
  if (options.dataStallSeconds > 0)
    argv.insert(argv.end(), {"--stall-data", std::to_string(options.dataStallSeconds)});

  // The server's own output goes to a log file, so it can never block on a full
  // pipe or fail writing to a closed one; its first line names the port.
  const std::string log = folder_.File("server.log");
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The write end stays open in stdin_ until the destructor. O_CLOEXEC keeps it out of the server,
  // which would otherwise hold its own input open.
  int in[2];
  if (out < 0 || ::pipe2(in, O_CLOEXEC) != 0) {
    error_ = "no log file or pipe for the SMTP server";
    return;
  }
  pid_ = Spawn(argv, in[0], out);
  ::close(in[0]);
  ::close(out);
  stdin_ = in[1];
  if (pid_ < 0) {
    error_ = "the SMTP server could not be started";
    return;
  }
  std::string said;
  for (int tries = 0; tries < 600; ++tries) {  // up to half a minute for Python to start
    said = ReadFile(log);
    size_t ready = said.find("READY ");
    // The line break has to be there too, or a half-written "READY 25" could be taken for port 25
    // when 2525 was coming.
    if (ready != std::string::npos && said.find('\n', ready) != std::string::npos) {
      port_ = std::stoi(said.substr(ready + 6));
      break;
    }
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The process has been reaped, so its number must not be signalled by the destructor.
      pid_ = -1;
      break;
    }
    ::usleep(50000);
  }
  if (port_ == 0) error_ = "the SMTP server did not start: " + said;
}

SmtpServer::~SmtpServer() {
  if (stdin_ >= 0) ::close(stdin_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // aiosmtpd's stop waits for the connections still open to close; one the client
    // left open would hold the test for ever. A server that does not end is killed.
    int status = 0;
    // A hundred waits of 50 ms give the server about five seconds.
    bool ended = false;
    for (int tries = 0; tries < 100 && !ended; ++tries) {
      ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) ::usleep(50000);
    }
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
}

std::vector<DeliveredMessage> SmtpServer::Delivered() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.File("inbox")))
    if (entry.path().extension() == ".eml") files.push_back(entry.path());
  // Directory order is unspecified, so sorting by name gives the tests a stable order.
  std::sort(files.begin(), files.end());
  std::vector<DeliveredMessage> messages;
  for (const auto& file : files) {
    DeliveredMessage m;
    m.raw = ReadFile(file);
    // The first line of the .env file is the sender and the following ones are the recipients.
    std::istringstream env(ReadFile(std::filesystem::path(file).replace_extension(".env")));
    std::getline(env, m.mailFrom);
    for (std::string r; std::getline(env, r);)
      if (!r.empty()) m.recipients.push_back(r);
    messages.push_back(m);
  }
  return messages;
}

std::vector<std::string> SmtpServer::Received() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.File("inbox")))
    if (entry.path().extension() == ".received") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> messages;
  for (const auto& file : files) messages.push_back(ReadFile(file));
  return messages;
}

int SmtpServer::Connections() const {
  std::istringstream log(ReadFile(folder_.File("inbox/connections.log")));
  // Equal lines count once, so a peer logged repeatedly is still one connection.
  std::set<std::string> peers;
  for (std::string line; std::getline(log, line);)
    if (!line.empty()) peers.insert(line);
  return static_cast<int>(peers.size());
}

}  // namespace qv::test
