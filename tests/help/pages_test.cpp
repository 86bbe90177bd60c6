// The help pages as shipped: every context id has its page, every link
// resolves, and every example gives, when run, the output the page shows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/help.h"

namespace vardex {
namespace {

namespace fs = std::filesystem;

const fs::path kPages = VARDEX_HELP_SOURCE;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages;
  for (const fs::directory_entry& e : fs::directory_iterator(kPages))
    if (e.path().extension() == ".html") pages.push_back(e.path());
  std::sort(pages.begin(), pages.end());
  return pages;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& re, int group = 1) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[group].str());
  return found;
}

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
      s.replace(at, std::string_view(from).size(), to);
  return s;
}

// The words of a command line as a shell reads them: blanks separate,
// quotes group.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line.erase(line.find_last_not_of(" \t\r") + 1);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

struct TRun {
  int status = -1;
  std::string out;
};

// Runs the program with the words after "vardex", with no settings file
// and nothing on standard input.
TRun RunVardex(const std::vector<std::string>& words, const fs::path& settings) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::freopen("/dev/null", "r", stdin);
    ::setenv("VARDEX_SETTINGS", settings.c_str(), 1);
    std::vector<char*> argv;
    std::string binary = VARDEX_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> args(words.begin() + 1, words.end());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  TRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Contains(const std::vector<std::string>& all, const std::vector<std::string>& part) {
  if (part.empty() || part.size() > all.size()) return false;
  for (std::size_t i = 0; i + part.size() <= all.size(); ++i)
    if (std::equal(part.begin(), part.end(), all.begin() + static_cast<std::ptrdiff_t>(i))) return true;
  return false;
}

TEST(HelpPages, EveryContextIdHasAPageWithATitleAndAnExample) {
  EXPECT_TRUE(fs::is_regular_file(kPages / kHelpFileName));
  std::set<std::string_view> pages;
  for (const THelpTopic& t : kHelpTopics) {
    const std::string text = ReadFile(kPages / t.page);
    ASSERT_FALSE(text.empty()) << t.page;
    EXPECT_TRUE(pages.insert(t.page).second) << "two ids share " << t.page;
    EXPECT_NE(t.page, kHelpFileName);
    EXPECT_NE(text.find("<title>"), std::string::npos) << t.page;
    EXPECT_NE(text.find("class=\"example"), std::string::npos) << t.page;
    for (const char* part : {"OK", "Cancel", "remembered"})
      EXPECT_NE(text.find(part), std::string::npos) << t.page << " says nothing of " << part;
  }
}

TEST(HelpPages, EveryLinkResolvesAndEveryPageIsLinked) {
  const std::regex href(R"re(href="([^"]*)")re");
  const std::regex anchor(R"re((?:name|id)="([^"]*)")re");
  std::set<std::string> linked = {std::string(kHelpFileName)};
  for (const fs::path& page : Pages()) {
    const std::string text = ReadFile(page);
    for (const std::string& link : Matches(text, href)) {
      if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) continue;
      const std::size_t hash = link.find('#');
      const std::string file = link.substr(0, hash);
      const fs::path target = file.empty() ? page : kPages / file;
      ASSERT_TRUE(fs::is_regular_file(target)) << page.filename() << ": " << link;
      EXPECT_EQ(file.find('/'), std::string::npos) << page.filename() << ": " << link;
      linked.insert(target.filename().string());
      if (hash == std::string::npos) continue;
      const std::vector<std::string> anchors = Matches(ReadFile(target), anchor);
      EXPECT_NE(std::find(anchors.begin(), anchors.end(), link.substr(hash + 1)), anchors.end())
          << page.filename() << ": " << link;
    }
  }
  for (const fs::path& page : Pages()) EXPECT_TRUE(linked.count(page.filename().string())) << page.filename();
}

TEST(HelpPages, EveryExampleGivesTheOutputThePageShows) {
  const fs::path settings =
      fs::temp_directory_path() / ("vardex-help-pages-" + std::to_string(::getpid())) / "vardex.ini";
  const std::regex example(
      R"re(<pre class="example( excerpt)?"><kbd class="command">([^<]*)</kbd>\n<samp>([^<]*)</samp></pre>)re");
  int examples = 0;
  for (const fs::path& page : Pages()) {
    const std::string text = ReadFile(page);
    // Every example must be in the form the test reads.
    std::size_t blocks = 0;
    for (std::size_t at = text.find("<pre class=\"example"); at != std::string::npos;
         at = text.find("<pre class=\"example", at + 1))
      ++blocks;
    std::size_t read = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), example); it != std::sregex_iterator();
         ++it) {
      ++read;
      ++examples;
      const std::string command = Unescape((*it)[2].str());
      const std::vector<std::string> words = Words(command);
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(words[0], "vardex") << page.filename() << ": " << command;
      const TRun run = RunVardex(words, settings);
      EXPECT_EQ(run.status, 0) << page.filename() << ": " << command;
      const std::vector<std::string> shown = Lines(Unescape((*it)[3].str()));
      const std::vector<std::string> given = Lines(run.out);
      if ((*it)[1].matched)
        EXPECT_TRUE(Contains(given, shown)) << page.filename() << ": " << command << "\n" << run.out;
      else
        EXPECT_EQ(shown, given) << page.filename() << ": " << command;
    }
    EXPECT_EQ(read, blocks) << page.filename() << " has an example in another form";
  }
  EXPECT_GT(examples, 20);
}

}  // namespace
}  // namespace vardex
