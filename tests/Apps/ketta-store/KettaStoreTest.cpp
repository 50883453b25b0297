// ketta-store through real HTTP against a real child process.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "KettaProcess.h"

namespace {

using ketta::test::BinPath;
using ketta::test::RunProcess;
using ketta::test::StoreServer;
using ketta::test::TempDir;

// Starts ketta-store on a temporary directory, sends it requests with libcurl and compares what
// comes back. The fixture writes the files first; each test then starts its own server, with
// faults given as "/path=kind" where it needs them, and fetches through the helpers below. The
// curl result and the HTTP status are kept apart because a transfer can fail after a 200, or
// before any status arrives. Other tests check the request log, the exit on a signal, and the exit
// code and messages for a taken port or bad arguments.
struct Reply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  // -1 is also what libcurl reports when the answer declares no length.
  curl_off_t declaredLength = -1;
  std::string contentType;
};

// Called once per received piece. A return value other than the full byte count makes libcurl fail
// with CURLE_WRITE_ERROR, which the endless test uses to leave.
size_t Append(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// One request on `curl`, which may reuse its connection; the path is sent as given
// (no dot-segment clean-up). `range`: the byte ranges asked for, as curl writes them.
Reply Fetch(CURL* curl, const std::string& url, const std::string& method = "GET", long timeoutMs = 10000,
            const char* range = nullptr) {
  Reply reply;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Set even when null, which clears a range left on a reused handle by an earlier request.
  curl_easy_setopt(curl, CURLOPT_RANGE, range);
  // Otherwise libcurl would resolve "a/../../secret.txt" itself, and the server would never see
  // the escaping path.
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  // Keeps libcurl from using signals for its timeouts; the stop test fetches on a second thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  // Points into this call's reply, so a reused handle needs it set again before each transfer.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  // Neither setting is undone afterwards, so a handle passed in again after a HEAD or POST would
  // keep it. The test that shares a handle sends only GETs.
  if (method == "HEAD") {
    // A HEAD sent as a custom request would leave libcurl waiting for the declared body, which
    // never comes.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  reply.code = curl_easy_perform(curl);
  // Stays 0 when the connection ends or times out before a status line.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reply.declaredLength);
  // The string belongs to the handle and is null without a Content-Type header, so it is copied
  // before the handle is cleaned up.
  const char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  if (type != nullptr) reply.contentType = type;
  return reply;
}

// One request on a fresh connection.
Reply Fetch(const std::string& url, const std::string& method = "GET", long timeoutMs = 10000,
            const char* range = nullptr) {
  CURL* curl = curl_easy_init();
  Reply reply = Fetch(curl, url, method, timeoutMs, range);
  curl_easy_cleanup(curl);
  return reply;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the content is written out before
  // the function returns. Binary mode keeps line ends as they are.
  std::ofstream(path, std::ios::binary) << content;
}

std::string Blob() {
  std::string blob;
  // i * 7 alone would repeat every 256 bytes; i / 256 shifts each block by one. Byte 0 is 0, while
  // byte 256 is (1792 + 1) & 0xff = 1.
  for (int i = 0; i < 5000; ++i) blob.push_back(static_cast<char>((i * 7 + i / 256) & 0xff));
  return blob;
}

// Several of the pieces the store sends a file in, and no whole number of them; no
// two pieces alike, so a piece sent twice or out of place shows.
std::string LargeBlob() {
  // 9449529 bytes in all.
  std::string blob(9 * 1024 * 1024 + 12345, '\0');
  std::uint32_t x = 1;
  for (auto& c : blob) {
    // The unsigned product wraps modulo 2^32, and the fixed start gives the same bytes on every
    // call.
    x = x * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after a short period;
    // the lowest eight do so within 256 steps.
    c = static_cast<char>(x >> 24);
  }
  return blob;
}

// Each entry serves as fault kind and as file name, "404" giving /404.bin. A new entry also needs
// a row in the cases of EachFaultKindBehavesAsNamed, or its behaviour goes unchecked.
const std::vector<std::string> kFaultKinds{"404", "500", "stall", "truncate", "stall-body", "corrupt", "drop"};

// A root with a few files, and a secret beside it that must stay out of reach.
class KettaStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Root() + "/a/b.txt", "hello\n");
    WriteFile(Root() + "/data.json", "{\"k\":1}");
    WriteFile(Root() + "/blob.bin", Blob());
    for (const auto& kind : kFaultKinds) WriteFile(Root() + "/" + kind + ".bin", Blob());
    WriteFile(dir_.Path() + "/secret.txt", "secret");
    // The target is relative to the link's own directory, so it leads from the root to the secret
    // beside it.
    std::filesystem::create_symlink("../secret.txt", Root() + "/escape.txt");
  }
  std::string Root() const { return dir_.Path() + "/root"; }

  // Outlives the server of each test, which is a local of the test body.
  TempDir dir_;
};

TEST_F(KettaStoreTest, ServesFilesByteForByte) {
  StoreServer store(Root());
  struct Case {
    std::string path;
    std::string content;
    std::string type;
  };
  // %62 is "b", so the second row passes only if the path is decoded before the file is looked up.
  const std::vector<Case> cases{
      {"a/b.txt", "hello\n", "text/plain"},
      {"a/%62.txt", "hello\n", "text/plain"},
      {"data.json", "{\"k\":1}", "application/json"},
      {"blob.bin", Blob(), "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Reply reply = Fetch(store.BaseUrl() + c.path);
    EXPECT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, c.content);
    EXPECT_EQ(reply.contentType, c.type);
  }
}

TEST_F(KettaStoreTest, HeadDeclaresTheLengthWithoutBody) {
  StoreServer store(Root());
  const Reply reply = Fetch(store.BaseUrl() + "blob.bin", "HEAD");
  EXPECT_EQ(reply.code, CURLE_OK);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.declaredLength, static_cast<curl_off_t>(Blob().size()));
  EXPECT_EQ(reply.body, "");
}

TEST_F(KettaStoreTest, AnswersNotFoundForMissingAndEscapingPaths) {
  StoreServer store(Root());
  // Covers directories, a file name with a trailing slash, climbing out with plain and encoded
  // dots and slashes (%2e, %2f), an encoded backslash (%5c), an encoded NUL (%00), and a link
  // inside the root that points outside it.
  const std::vector<std::string> paths{
      "missing.bin",
      "a/",
      "",
      "a/b.txt/",
      "../secret.txt",
      "a/../../secret.txt",
      "%2e%2e/secret.txt",
      "a/%2E%2E/%2e%2e/secret.txt",
      "a/..%2f..%2fsecret.txt",
      "a%5cb.txt",
      "a/b.txt%00",
      "escape.txt",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    const Reply reply = Fetch(store.BaseUrl() + path);
    EXPECT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 404);
    // This also fails for a 404 page that merely repeats the requested path, where that path
    // contains the word.
    EXPECT_EQ(reply.body.find("secret"), std::string::npos);
  }
}

TEST_F(KettaStoreTest, RefusesMethodsOtherThanGetAndHead) {
  StoreServer store(Root());
  for (const std::string method : {"POST", "PUT", "DELETE"}) {
    SCOPED_TRACE(method);
    // The file exists, so 405 can only come from the method.
    EXPECT_EQ(Fetch(store.BaseUrl() + "a/b.txt", method).status, 405);
  }
}

TEST_F(KettaStoreTest, EachFaultKindBehavesAsNamed) {
  std::vector<std::string> faults;
  for (const auto& kind : kFaultKinds) faults.push_back("/" + kind + ".bin=" + kind);
  StoreServer store(Root(), faults);
  const std::string blob = Blob();

  struct Case {
    std::string kind;
    CURLcode code;
    long status;
  };
  // "drop" and "stall" end before a status arrives, hence 0; "truncate" and "stall-body" fail only
  // after the 200.
  const std::vector<Case> cases{
      {"404", CURLE_OK, 404},
      {"500", CURLE_OK, 500},
      {"truncate", CURLE_PARTIAL_FILE, 200},
      {"corrupt", CURLE_OK, 200},
      {"drop", CURLE_GOT_NOTHING, 0},
      {"stall", CURLE_OPERATION_TIMEDOUT, 0},
      {"stall-body", CURLE_OPERATION_TIMEDOUT, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Both stall kinds run until the client's timeout, so they get 300 ms; the others should
    // finish long before their 10 s.
    const Reply reply = Fetch(store.BaseUrl() + c.kind + ".bin", "GET", c.kind.rfind("stall", 0) == 0 ? 300 : 10000);
    EXPECT_EQ(reply.code, c.code);
    EXPECT_EQ(reply.status, c.status);
    if (c.kind == "truncate" || c.kind == "stall-body") {
      EXPECT_EQ(reply.declaredLength, static_cast<curl_off_t>(blob.size()));
      // 2500 of the declared 5000 bytes arrive.
      EXPECT_EQ(reply.body, blob.substr(0, blob.size() / 2));
    } else if (c.kind == "corrupt") {
      EXPECT_EQ(reply.body.size(), blob.size());
      // Only the length and the fact of a difference are checked here; the large-file test pins
      // down which byte changes.
      EXPECT_NE(reply.body, blob);
    } else if (c.kind == "drop" || c.kind == "stall") {
      EXPECT_EQ(reply.body, "");
    } else {
      EXPECT_NE(reply.body, blob);
    }
  }
  // A fault leaves the other paths alone.
  EXPECT_EQ(Fetch(store.BaseUrl() + "blob.bin").body, blob);
}

TEST_F(KettaStoreTest, EndlessFaultSendsABodyWithoutLengthUntilTheClientLeaves) {
  StoreServer store(Root(), {"/endless.bin=endless"});
  constexpr std::size_t kEnough = 8 << 20;
  std::string body;
  CURL* curl = curl_easy_init();
  // libcurl copies the URL, so the temporary string may go away after this call.
  curl_easy_setopt(curl, CURLOPT_URL, (store.BaseUrl() + "endless.bin").c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
  // The option call is variadic, so the unary plus is needed to turn the lambda into a plain
  // function pointer.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) -> size_t {
        auto* text = static_cast<std::string*>(out);
        // Returning 0 for a non-empty piece is what ends the transfer with CURLE_WRITE_ERROR. The
        // check precedes the append, so the body holds at least kEnough bytes by then.
        if (text->size() >= kEnough) return 0;  // the client leaves
        text->append(data, size * count);
        return size * count;
      });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  EXPECT_EQ(curl_easy_perform(curl), CURLE_WRITE_ERROR);
  long status = 0;
  // Starts at 0 so that the -1 expected below must come from libcurl.
  curl_off_t declared = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  curl_easy_cleanup(curl);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(declared, -1);
  EXPECT_GE(body.size(), kEnough);
  EXPECT_EQ(body.find_first_not_of('e'), std::string::npos);
  // The server goes on serving.
  EXPECT_EQ(Fetch(store.BaseUrl() + "a/b.txt").body, "hello\n");
}

TEST_F(KettaStoreTest, LargeFilesAreServedIntactAndFaultedAsSmallOnes) {
  const std::string large = LargeBlob();
  for (const std::string name : {"large", "truncate", "corrupt"}) WriteFile(Root() + "/big/" + name + ".bin", large);
  StoreServer store(Root(), {"/big/truncate.bin=truncate", "/big/corrupt.bin=corrupt"});
  std::string corrupted = large;
  // Inverting all bits always changes the byte: 0x0F becomes 0xF0. The server is expected to alter
  // the middle byte in just this way.
  corrupted[large.size() / 2] = static_cast<char>(~corrupted[large.size() / 2]);

  struct Case {
    std::string name;
    CURLcode code;
    std::string body;
  };
  const std::vector<Case> cases{
      {"large", CURLE_OK, large},
      {"truncate", CURLE_PARTIAL_FILE, large.substr(0, large.size() / 2)},
      {"corrupt", CURLE_OK, corrupted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = Fetch(store.BaseUrl() + "big/" + c.name + ".bin");
    EXPECT_EQ(reply.code, c.code);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.declaredLength, static_cast<curl_off_t>(large.size()));
    EXPECT_EQ(reply.body.size(), c.body.size());
    // A plain comparison keeps a failure from printing megabytes of binary data.
    EXPECT_TRUE(reply.body == c.body) << "the body differs from the expected one";
  }
  // Both ends are inclusive, so the part has 3145730 - 1048570 + 1 = 2097161 bytes. It starts 6
  // bytes before the 1 MiB mark and runs just past 3 MiB, crossing three MiB boundaries.
  const Reply part = Fetch(store.BaseUrl() + "big/large.bin", "GET", 10000, "1048570-3145730");
  EXPECT_EQ(part.status, 206);
  EXPECT_TRUE(part.body == large.substr(1048570, 2097161)) << "the part differs from the file's bytes";
}

TEST_F(KettaStoreTest, AnswersByteRanges) {
  StoreServer store(Root());
  const std::string blob = Blob();
  for (const std::string file : {"blob.bin", "a/b.txt"}) {
    SCOPED_TRACE(file);
    const std::string content = file == "blob.bin" ? blob : "hello\n";
    // Bytes 1 to 3 inclusive are three bytes, "ell" in the small file.
    const Reply one = Fetch(store.BaseUrl() + file, "GET", 10000, "1-3");
    EXPECT_EQ(one.status, 206);
    EXPECT_EQ(one.body, content.substr(1, 3));
    // Each part names the file's whole length.
    const Reply several = Fetch(store.BaseUrl() + file, "GET", 10000, "0-1,3-4");
    EXPECT_EQ(several.status, 206);
    // The line end is part of the search text, so "/5000" cannot match the start of a longer
    // number.
    const std::string total = "/" + std::to_string(content.size()) + "\r\n";
    EXPECT_NE(several.body.find("Content-Range: bytes 0-1" + total), std::string::npos) << several.body;
    EXPECT_NE(several.body.find("Content-Range: bytes 3-4" + total), std::string::npos) << several.body;
  }
}

TEST_F(KettaStoreTest, FaultsApplyToPathsWithoutFiles) {
  // Neither path has a file under the root, so a plain lookup would give 404; the fault must take
  // effect first.
  StoreServer store(Root(), {"/hotupdate_120_/2/c.bin=500", "/gone=drop"});
  EXPECT_EQ(Fetch(store.BaseUrl() + "hotupdate_120_/2/c.bin").status, 500);
  EXPECT_EQ(Fetch(store.BaseUrl() + "gone").code, CURLE_GOT_NOTHING);
}

TEST_F(KettaStoreTest, RequestLogListsRequestsInOrder) {
  StoreServer store(Root(), {"/dropped=drop"});
  Fetch(store.BaseUrl() + "a/b.txt");
  Fetch(store.BaseUrl() + "missing");
  Fetch(store.BaseUrl() + "blob.bin", "HEAD");
  Fetch(store.BaseUrl() + "dropped");
  Fetch(store.BaseUrl() + "%2e%2e/x");
  Fetch(store.BaseUrl() + "a/b.txt", "POST");
  // Dropped, missing and refused requests are all logged. The path appears decoded but not
  // resolved: "%2e%2e/x" shows as "/../x".
  EXPECT_EQ(store.RequestLog(), (std::vector<std::string>{"GET /a/b.txt", "GET /missing", "HEAD /blob.bin",
                                                          "GET /dropped", "GET /../x", "POST /a/b.txt"}));
}

TEST_F(KettaStoreTest, TakenPortFailsToBind) {
  StoreServer store(Root());
  // The first server still holds the port, so the second process should give up by itself; exit
  // code 1 sets this apart from the 2 for bad arguments.
  const auto result = RunProcess(BinPath("ketta-store"), {"--root", Root(), "--port", std::to_string(store.Port())},
                                 std::chrono::seconds(20));
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("cannot listen on 127.0.0.1:" + std::to_string(store.Port())), std::string::npos)
      << result.err;
}

TEST_F(KettaStoreTest, ClientReusingItsConnectionSendsADroppedRequestOnce) {
  // A client resends a request dropped on a reused connection; the server
  // closes every connection after one answer so that cannot happen.
  StoreServer store(Root(), {"/dropped=drop"});
  CURL* curl = curl_easy_init();
  EXPECT_EQ(Fetch(curl, store.BaseUrl() + "a/b.txt").status, 200);
  EXPECT_EQ(Fetch(curl, store.BaseUrl() + "dropped").code, CURLE_GOT_NOTHING);
  curl_easy_cleanup(curl);
  // A resend by libcurl would show as a second "GET /dropped".
  EXPECT_EQ(store.RequestLog(), (std::vector<std::string>{"GET /a/b.txt", "GET /dropped"}));
}

// The parameter is the number of the signal sent to the server.
class KettaStoreStopTest : public KettaStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(KettaStoreStopTest, StopSignalReleasesStalledRequestsAndExitsZero) {
  StoreServer store(Root(), {"/held=stall"});
  Reply reply;
  // The 60 s timeout exceeds the 20 s wait below, so the request is still held when the signal is
  // sent.
  std::thread client([&] { reply = Fetch(store.BaseUrl() + "held", "GET", 60000); });
  // Stop only once the request has arrived.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (store.RequestLog().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(store.RequestLog(), std::vector<std::string>{"GET /held"});
  EXPECT_EQ(store.Stop(GetParam()), 0);
  // Joined only after the stop, which releases the request. The reply is written on the client
  // thread, so it must not be read before this.
  client.join();
  EXPECT_EQ(reply.code, CURLE_GOT_NOTHING);
}

// Gives the two cases the name endings "Term" and "Int" in place of index numbers.
INSTANTIATE_TEST_SUITE_P(Signals, KettaStoreStopTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& test) { return test.param == SIGTERM ? "Term" : "Int"; });

TEST_F(KettaStoreTest, BadArgumentsExitWithUsage) {
  const std::string root = Root();
  // 65536 is one above the highest port, "80x" has trailing text, "a.bin" names no fault kind, and
  // the last two roots are a file and a missing path.
  const std::vector<std::vector<std::string>> cases{
      {},
      {"--bogus"},
      {"--root"},
      {"--root", root, "--port"},
      {"--root", root, "--port", "65536"},
      {"--root", root, "--port", "-1"},
      {"--root", root, "--port", "80x"},
      {"--root", root, "--fault", "/a.bin=explode"},
      {"--root", root, "--fault", "a.bin"},
      {"--root", root, "--root", root},
      {"--root", root + "/blob.bin"},
      {"--root", root + "/missing"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    // The time limit matters here: a server that accepted the arguments would go on serving and
    // never exit.
    const auto result = RunProcess(BinPath("ketta-store"), args, std::chrono::seconds(20));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("ketta-store: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: ketta-store --root DIR"), std::string::npos) << result.err;
  }
}

}  // namespace
