// The benchmark: each workload of the real programs beside its floor, the plainest way to
// move the same bytes. "bench DIR PERCENT" runs at that percentage of the full size, in DIR.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "platform/bytes.h"
#include "platform/process.h"
#include "shared/numbers.h"
#include "tools/board.h"

namespace quill::tools {
namespace {

// Article() draws its group from 0 to 199 with the same constant that BenchImport creates
// conferences by, so each article finds its conference.
constexpr int kConferences = 200;
// Board's constructor takes conferences 1 and 2.
constexpr int kFirstConference = 3;
constexpr int kArticlesPerBatch = 200;
// An odd count, so Median() returns a real middle value: of 5 sorted times, index 5 / 2 = 2, the
// third.
constexpr int kRounds = 5;

using Task = std::function<void(const std::filesystem::path& board)>;

// Any output is a failure's.
Task Shell(std::string command) {
  // The closure owns its command, as a Task may outlive the caller's string. "sh" fills $0, the
  // board's path is $1 and the build's bin directory is $2. Passed as arguments, the paths need no
  // quoting inside the script.
  return [command = std::move(command)](const std::filesystem::path& board) {
    const ChildOutcome child =
        OrAbort(RunChild({"/bin/sh", "-c", Concat(R"(cd "$1" && PATH="$2:$PATH" && )", command),
                          "sh", board.string(), Concat(QUILL_BUILD_DIR, "/bin")}));
    if (child.exit_status != 0 || !child.output.empty()) {
      OrAbort(Status(Error{command, "Failed: " + child.output}));
    }
  };
}

// Each batch is copied, unpacked, appended to one file and flushed. Only gzip is a process.
void ImportFloor(const std::filesystem::path& board) {
  FileSystem files(board.string(), {});
  const auto pour = [&files](std::string_view from, File& to) {
    OrAbort(CopyRest(OrAbort(files.Open(from, OpenMode::kRead)), 0, to));
  };
  // ALL stays open across the batches and grows with each; B.Z is overwritten every time.
  File all = OrAbort(files.Open("ALL", OpenMode::kAppend));
  for (const std::string& name : OrAbort(files.List("SPOOL/HUB", "*.D", EntryKind::kFile))) {
    File copy = OrAbort(files.Open("QLTEMP/B.Z", OpenMode::kOverwrite));
    pour("SPOOL/HUB/" + name, copy);
    // Closed before gzip, another process, reads it by its host path. gzip replaces B.Z with B.
    OrAbort(copy.Close());
    OrAbort(RunChild({"gzip", "-d", copy.host_path()}));
    pour("QLTEMP/B", all);
    // gzip would not silently overwrite an old B, so it must be gone before the next batch.
    OrAbort(files.DeleteFile("QLTEMP/B"));
    OrAbort(all.Sync());
  }
}

// Filled by position in the Bench functions, so the order of the fields matters.
struct Workload {
  std::string name;
  std::string program;
  Task floor;  // Runs after the program, on the files as it left them if `floor_follows`.
  bool floor_follows = false;
  bool in_terminal = false;
  // Pasted into a single-quoted printf format: "\r" becomes Enter, and a quote or a percent sign
  // would not arrive as typed.
  std::string keys;
};

class Bench {
 public:
  explicit Bench(const std::filesystem::path& directory) : directory_(directory) {
    std::filesystem::create_directories(directory);
    std::printf("%-48s %9s %9s %6s %9s\n", "workload", "time", "floor", "ratio", "memory");
  }

  // There is one model at a time: Board's constructor empties the directory first.
  Board NewBoard() const { return Board(directory_ / "model"); }
  // Works on the model itself, untimed, so every later copy carries the result.
  void Prepare(std::string command) const { Shell(std::move(command))(directory_ / "model"); }

  // Every round starts from a copy of the model board; the medians are printed.
  void Measure(const Workload& work) const {
    std::vector<double> times;
    std::vector<double> floors;
    for (int round = 0; round < kRounds; ++round) {
      // A floor that does not follow gets its own fresh copy, because the program would find the
      // files already changed by it. One that follows needs the program's output and shares its
      // copy.
      if (!work.floor_follows) floors.push_back(Seconds(work.floor, FreshCopy()));
      const std::string copy = FreshCopy();
      times.push_back(Seconds(Shell(CommandOf(work)), copy));
      if (work.floor_follows) floors.push_back(Seconds(work.floor, copy));
    }
    FileSystem files(directory_.string(), {});
    // CommandOf() has the time program write its peak memory here, beside the copies. Each round
    // overwrites it, so the figure is the last round's and no median.
    const double kibibytes = ReadNumber(OrAbort(files.ReadFile("MEMORY")));
    std::printf("%-48s %7.3f s %7.3f s %6.2f %5.1f MiB\n", work.name.c_str(), Median(times),
                Median(floors), Median(times) / Median(floors), kibibytes / 1024);
    std::fflush(stdout);
    Shell("rm -r copy*")(directory_);
  }

 private:
  static std::string CommandOf(const Workload& work) {
    // The export program's 1 and 2 are no failures.
    std::string command =
        Concat("env time -q -f %M -o ../MEMORY ", work.program, " 2>&1; [ $? -le 2 ]");
    if (!work.in_terminal) return command;
    // "script" provides the terminal, and its "-e" passes the exit status on. The screen output is
    // dropped, since Shell() would take it for a failure. The command stands in single quotes and
    // so must contain none.
    return Concat("printf '", work.keys, "' | TERM=xterm-256color script -qec '", command,
                  "' /dev/null >/dev/null");
  }

  static double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
  }

  // Earlier copies stay: a file system is slow to reuse the inodes of files just deleted.
  std::string FreshCopy() const {
    std::string name = Concat("copy", ++copies_);
    // The sync writes the copy out before the clock starts; otherwise the timed task could pay for
    // it.
    Shell(Concat("cp -a model ", name, " && sync -f ."))(directory_);
    return name;
  }

  double Seconds(const Task& task, std::string_view copy) const {
    const auto start = std::chrono::steady_clock::now();
    task(directory_ / copy);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  std::filesystem::path directory_;
  mutable int copies_ = 0;
};

// Lines of made-up words, which compress about as well as English.
std::vector<std::string> Prose(std::mt19937& random, size_t line_count) {
  std::vector<std::string> lines(line_count);
  for (std::string& line : lines) {
    // A word is its number in base 7, lowest digit first, with "etaoins" as the digits: 10 is 3 +
    // 1 * 7 and gives "ot". Number 0 adds just a space. Words have at most five letters, so lines
    // end up 60 to 65 characters long.
    while (line.size() < 60) {
      for (auto word = random() % 3000; word > 0; word /= 7) line += "etaoins"[word % 7];
      line += ' ';
    }
  }
  return lines;
}

std::string Article(std::mt19937& random, int serial) {
  // The serial makes each Message-ID unique. The generator's fixed seed in BenchImport repeats the
  // same articles on every run.
  std::string text = Concat(
      "Path: hub!far!ann\nFrom: ann@far.example.net (Ann Other)\n"
      "Newsgroups: group.",
      random() % kConferences, "\nSubject: Article ", serial, "\nMessage-ID: <", serial,
      "@far.example.net>\n\n");
  for (const std::string& line : Prose(random, 30)) text.append(line).append("\n");
  return text;
}

std::string ActiveFile(int newsgroups) {
  std::mt19937 random(1);
  std::string text;
  for (int i = 0; i < newsgroups; ++i) {
    // The index at the end keeps names distinct even when the random part repeats. Every tenth
    // group is flagged "m", starting with the first.
    text += Concat("alt.", random() % 100000, '.', i, " 0000000100 0000000001 ",
                   i % 10 == 0 ? "m\n" : "y\n");
  }
  return text;
}

// The floor copies the table and index that GrpEdit leaves behind, so it has to follow the
// program.
Workload ActiveImport(std::string name) {
  return {std::move(name),
          "GrpEdit",
          Shell("mkdir F && cp QUILL.DBF NEWSGRP.NDX F && sync -f F"),
          true,
          true,
          R"(factive\r1000\rq)"};
}

void BenchImport(const Bench& bench, int articles, bool with_variants) {
  Board board = bench.NewBoard();
  board.AddSettings({"INPUTLOG=IN.LOG", "POSTLOG=POST.LOG", "KEEPLINES=1", "KEEP=From:"});
  for (int i = 0; i < kConferences; ++i) {
    board.AddConference(kFirstConference + i, Concat("group.", i));
  }
  std::mt19937 random(1);
  // The inner loop advances the serial: 500 articles make batches of 200, 200 and 100.
  for (int serial = 0; serial < articles;) {
    std::vector<std::string> batch(
        static_cast<size_t>(std::min(kArticlesPerBatch, articles - serial)));
    for (std::string& article : batch) article = Article(random, ++serial);
    // Not ReceiveNews(), whose "#! cunbatch" line before the data would stop ImportFloor's gzip
    // from recognizing it.
    board.Receive("rnews", board.Compress(NewsBatch(batch)));
  }
  bench.Measure({Concat("import ", articles, " articles"), "QuillIn", ImportFloor});
  if (!with_variants) return;
  bench.Measure({"  in a terminal", "QuillIn", ImportFloor, false, true});

  board.Write("ACTIVE", ActiveFile(articles));
  // The spool is saved before QuillIn runs and put back after it, so the measured run imports the
  // same jobs into bases that already hold messages.
  bench.Prepare(R"(printf 'factive\r1000\rq' | TERM=xterm script -qec GrpEdit /dev/null >/dev/null)"
                " && cp -r SPOOL S && QuillIn && cp -r S/HUB SPOOL && rm -r S");
  bench.Measure(
      {Concat("  with ", articles, " more rows, into used bases"), "QuillIn", ImportFloor});
}

void BenchGiants(const Bench& bench, int mebibytes) {
  Board board = bench.NewBoard();
  board.AddConference(kFirstConference, "giant");
  const std::string text =
      "Newsgroups: giant\n\n" + std::string(static_cast<size_t>(mebibytes) << 20, 'x') + "\n";
  // The order counts: the floor unpacks job 000001 and copies 000002 as it is.
  board.Receive("rnews", board.Compress(NewsBatch({text})));
  board.Receive("rmail sysop", text);
  bench.Measure(
      {Concat("import an article and a mail, ", mebibytes, " MiB lines"), "QuillIn",
       Shell("gzip -d <SPOOL/HUB/000001.D >ALL && cat SPOOL/HUB/000002.D >>ALL && sync ALL")});
}

void BenchExport(const Bench& bench, int messages, bool with_variants) {
  Board board = bench.NewBoard();
  board.AddConference(kFirstConference, "group");
  // This run comes before any message is left, because the first export only notes where each
  // conference stands.
  bench.Prepare("QuillOut");
  std::mt19937 random(1);
  for (int i = 0; i < messages; ++i) board.Leave(kFirstConference, {.lines = Prose(random, 30)});
  const Task floor = Shell("cp -r SPOOL/HUB F && sync -f F");
  bench.Measure({Concat("export ", messages, " messages"), "QuillOut", floor, true});
  if (!with_variants) return;

  // One job less than a full directory of them stands in the way of the first number.
  bench.Prepare("cp QUILL.PTR P && { QuillOut; mv P QUILL.PTR; } && rm SEQF.DAT SPOOL/HUB/0001.*");
  // With the earlier QUILL.PTR back in place, the same messages are due again. The floor copies
  // the waiting jobs too.
  bench.Measure({Concat("  past ", messages - 1, " waiting jobs (floor: all files)"), "QuillOut",
                 floor, true});
}

void BenchActive(const Bench& bench, int newsgroups) {
  // The Board object may go at once, as Measure() works from the files it wrote.
  bench.NewBoard().Write("ACTIVE", ActiveFile(newsgroups));
  bench.Measure(ActiveImport(Concat("active file of ", newsgroups, " newsgroups")));
}

void RunAll(const std::filesystem::path& directory, int percent) {
  const Bench bench(directory);
  BenchImport(bench, 100 * percent, false);
  BenchImport(bench, 200 * percent, true);
  // Whole division gives 0 below 2 percent, hence the minimum of 1 MiB; 50 percent gives 32.
  BenchGiants(bench, std::max(1, 64 * percent / 100));
  BenchExport(bench, 25 * percent, false);
  BenchExport(bench, 50 * percent, true);
  BenchActive(bench, 250 * percent);
  BenchActive(bench, 500 * percent);
}

}  // namespace
}  // namespace quill::tools

int main(int argc, char** argv) {
  // A wrong argument count becomes 0 and so ends in the usage message as well.
  const int64_t percent = argc == 3 ? quill::ReadInteger(argv[2]) : 0;
  if (percent < 1 || percent > 100) {
    std::fputs("usage: bench DIRECTORY PERCENT\n", stderr);
    return 2;
  }
  quill::tools::RunAll(std::filesystem::absolute(argv[1]), static_cast<int>(percent));
}
