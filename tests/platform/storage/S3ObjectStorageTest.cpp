/*
 * Tests the S3 client over real loopback sockets, against a small in-process server that
 * recomputes request signatures before it touches its in-memory objects. A test starts the server,
 * builds settings from its endpoint and pins the client's clock to kNow, because the server
 * accepts only that day's credential scope. The server thread takes one connection at a time,
 * parses it, checks the signature and then stores, deletes, lists or returns an object. Its count
 * of rejected requests lets a test tell a refusal by the server from one made in the client. The
 * last two tests need no server: one meets a refused connection, the other loads settings.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/log/Debug.h"
#include "platform/storage/S3ObjectStorage.h"
#include "engine/io/Files.h"
#include "platform/storage/HttpTransfer.h"
#include "platform/storage/SigV4Signer.h"
#include "tests/support/TempFolder.h"

namespace Platform {
namespace {

constexpr const char* kKeyId = "TESTKEYID";
constexpr const char* kSecret = "test-secret-for-the-loopback-server";
// The signature checks below spell this moment out as 20130524 and 20130524T000000Z, so the three
// have to change together.
constexpr std::int64_t kNow = 1369353600;  // 2013-05-24 00:00:00 UTC

// Turns "a%20b" into "a b". A percent sign with fewer than two characters after it is copied as it
// stands, and a plus sign stays a plus. The two characters after a percent sign must be hex
// digits, since std::stoi throws when it finds no number.
std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A tiny S3-compatible server on 127.0.0.1 for one test: objects in memory, every request's
// signature checked against the shared secret, at most `maxRequests` requests, each connection
// given up after two seconds of silence.
class LoopbackS3 {
public:
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back for
    // Endpoint(). The thread starts last because Run() uses the listener. As the socket is already
    // listening by then, a client may connect as soon as the constructor returns, even before the
    // first accept.
    explicit LoopbackS3(int maxRequests) : remaining_(maxRequests) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    // The order matters: the flag ends the loop in Run(), the join waits for a request still being
    // served, and only then is the listener closed, so the thread never polls a closed descriptor.
    ~LoopbackS3() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Rejected() const { return rejected_; }
    std::size_t ListPageSize = 1;  // small, so listing has to follow continuation tokens

private:
    struct Object {
        std::string body;
        std::string contentType;
    };

    // Serves one request per connection, one after another. Once the request budget is used up the
    // loop ends, and a further client gets no answer and runs into its own timeout.
    void Run() {
        while (!stop_ && remaining_ > 0) {
            pollfd p{listener_, POLLIN, 0};
            // The short wait bounds how long the destructor has to wait for stop_ to be noticed.
            if (poll(&p, 1, 50) <= 0) continue;
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            // Counted on accept, so a connection that sends nothing uses up the budget too.
            --remaining_;
            Serve(fd);
            close(fd);
        }
    }

    // Appends whatever one recv delivers, up to 4096 bytes, so callers loop until they have
    // enough. False means two seconds of silence, an error or a closed connection, and Serve()
    // then gives up without a reply.
    bool ReadMore(int fd, std::string& buffer) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return false;
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    void Serve(int fd) {
        std::string data;
        std::size_t headerEnd;
        // The header block may arrive in several pieces, so the search for the blank line is
        // repeated after each read.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadMore(fd, data)) return;
        std::istringstream head(data.substr(0, headerEnd));
        std::string method, target, version, line;
        head >> method >> target >> version;
        // Swallows the line end left after the version, so that the loop below starts at the first
        // header.
        std::getline(head, line);
        std::map<std::string, std::string> headers;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            // Header names are case-insensitive in HTTP. Lower case lets the lookups below, and
            // the names in SignedHeaders, find them however the client wrote them.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            headers[name] = value;
        }
        const std::size_t length = headers.count("content-length") ? std::stoul(headers["content-length"]) : 0;
        // The reads above may already have taken in part of the body, so reading goes on from
        // there until Content-Length is met.
        std::string body = data.substr(headerEnd + 4);
        while (body.size() < length)
            if (!ReadMore(fd, body)) return;

        const auto q = target.find('?');
        const std::string path = PercentDecode(target.substr(0, q));
        std::vector<std::pair<std::string, std::string>> query;
        if (q != std::string::npos) {
            std::istringstream qs(target.substr(q + 1));
            std::string pair;
            while (std::getline(qs, pair, '&')) {
                const auto eq = pair.find('=');
                // A field without an equals sign is kept with an empty value, since it still
                // counts towards the signature.
                query.emplace_back(PercentDecode(pair.substr(0, eq)),
                                   eq == std::string::npos ? "" : PercentDecode(pair.substr(eq + 1)));
            }
        }

        // Comes before any access to the objects, so a rejected PUT or DELETE changes nothing. The
        // path and query are passed on decoded.
        if (!SignatureHolds(method, path, query, headers, body)) {
            // Raised before the reply goes out, so a test that has its 403 in hand also sees the
            // new count.
            ++rejected_;
            Reply(fd, 403, {}, "<Error><Code>SignatureDoesNotMatch</Code><Message>bad signature</Message></Error>");
            return;
        }
        // Path-style addressing: "/skins/a/b.png" gives bucket "skins" and key "a/b.png", as only
        // the slash after the bucket splits. "/skins" gives an empty key, which a GET treats as a
        // listing.
        const auto slash = path.find('/', 1);
        const std::string bucket = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        const std::string key = slash == std::string::npos ? "" : path.substr(slash + 1);
        std::lock_guard lock(mutex_);
        // Creates the bucket on first mention, so tests need no step to set one up.
        auto& objects = buckets_[bucket];
        if (method == "PUT") {
            // The tag is made from the body's length, not its content: nine bytes give "tag-9",
            // which the tests compare against.
            objects[key] = {body, headers["content-type"]};
            Reply(fd, 200, {{"ETag", "\"tag-" + std::to_string(body.size()) + "\""}}, "");
        } else if (method == "DELETE") {
            // Erasing an absent key does nothing, so a repeated delete also answers 204.
            objects.erase(key);
            Reply(fd, 204, {}, "");
        } else if (key.empty()) {
            List(fd, objects, query);
        } else {
            auto it = objects.find(key);
            if (it == objects.end()) {
                // A reply to HEAD must not carry a body, so the error document is left out there.
                Reply(fd, 404, {}, method == "HEAD" ? "" : "<Error><Code>NoSuchKey</Code></Error>");
                return;
            }
            std::vector<std::pair<std::string, std::string>> h{
                {"ETag", "\"tag-" + std::to_string(it->second.body.size()) + "\""},
                {"Content-Type", it->second.contentType}};
            if (method == "HEAD") {
                // HEAD reports the size of the stored object although no body follows. The last
                // argument keeps Reply() from adding a second length of 0.
                h.emplace_back("Content-Length", std::to_string(it->second.body.size()));
                Reply(fd, 200, h, "", true);
            } else {
                Reply(fd, 200, h, it->second.body);
            }
        }
    }

    // Returns one page of matching keys. The continuation token is simply the last key of the page
    // before, which works because the map iterates in key order: the next page starts at the first
    // key greater than it.
    void List(int fd, const std::map<std::string, Object>& objects,
              const std::vector<std::pair<std::string, std::string>>& query) {
        std::string prefix, after;
        for (const auto& [k, v] : query) {
            if (k == "prefix") prefix = v;
            if (k == "continuation-token") after = v;
        }
        std::string xml = "<ListBucketResult>";
        std::size_t n = 0;
        std::string last;
        bool more = false;
        for (const auto& [key, object] : objects) {
            if (key.compare(0, prefix.size(), prefix) != 0 || (!after.empty() && key <= after)) continue;
            // Reached only when another matching key exists beyond a full page, so a last page
            // that is exactly full is not marked as truncated. With two keys and a page size of 1,
            // the first page says true and the second false.
            if (n == ListPageSize) {
                more = true;
                break;
            }
            std::string escaped;
            // Only the ampersand is escaped, which is enough for the keys used here. A test key
            // with an angle bracket would need more.
            for (char c : key) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
            xml += "<Contents><Key>" + escaped + "</Key><Size>" + std::to_string(object.body.size()) +
                   "</Size><ETag>&quot;tag&quot;</ETag></Contents>";
            last = key;
            ++n;
        }
        xml += more ? "<IsTruncated>true</IsTruncated><NextContinuationToken>" + last + "</NextContinuationToken>"
                    : "<IsTruncated>false</IsTruncated>";
        Reply(fd, 200, {{"Content-Type", "application/xml"}}, xml + "</ListBucketResult>");
    }

    // Rebuilds the signature from what arrived and compares it with the one sent. A signature in
    // the query selects the presigned form; otherwise the Authorization header must name the
    // expected key id, day and region.
    bool SignatureHolds(const std::string& method, const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& query,
                        std::map<std::string, std::string>& headers, const std::string& body) {
        for (const auto& [name, value] : query)
            if (name == "X-Amz-Signature") return PresignedSignatureHolds(method, path, query, headers);
        const std::string auth = headers["authorization"];
        const auto sh = auth.find("SignedHeaders=");
        const auto sig = auth.find("Signature=");
        if (sh == std::string::npos || sig == std::string::npos) return false;
        if (auth.find("Credential=" + std::string(kKeyId) + "/20130524/test-region/s3/aws4_request") == std::string::npos)
            return false;
        // 14 is the length of "SignedHeaders=", and the list runs to the next comma:
        // "SignedHeaders=host;x-amz-date, Signature=..." yields "host;x-amz-date".
        const std::string signedList = auth.substr(sh + 14, auth.find(',', sh) - sh - 14);
        SigningRequest r;
        r.Method = method;
        r.Path = path;
        r.Query = query;
        r.PayloadHash = SigV4Signer::PayloadHash(body);
        // The hash is computed from the body received, so a body changed on the way fails here
        // even if the headers are intact.
        if (headers["x-amz-content-sha256"] != r.PayloadHash) return false;
        std::istringstream names(signedList);
        // The headers are added in the order the client listed them. One that was listed but not
        // sent enters with an empty value, so the signatures differ.
        std::string name;
        while (std::getline(names, name, ';')) r.Headers.emplace_back(name, headers[name]);
        // 10 is the length of "Signature=". The rest of the header is taken as the signature, so
        // it has to be the last field.
        return SigV4Signer::Signature(r, kSecret, headers["x-amz-date"], "test-region", "s3") == auth.substr(sig + 10);
    }

    // The query-string form: every field but the signature is signed, the body is not.
    bool PresignedSignatureHolds(const std::string& method, const std::string& path,
                                 const std::vector<std::pair<std::string, std::string>>& query,
                                 std::map<std::string, std::string>& headers) {
        SigningRequest r;
        r.Method = method;
        r.Path = path;
        // This marker stands where the body hash would go, since whoever issues the address does
        // not know the body yet.
        r.PayloadHash = SigV4Signer::UnsignedPayload;
        std::string given, signedList, credential;
        // The signature cannot cover itself, so it is set aside. The other fields go into the
        // rebuilt request, which is why changing the lifetime in the address breaks the match.
        for (const auto& [name, value] : query) {
            if (name == "X-Amz-Signature") {
                given = value;
                continue;
            }
            if (name == "X-Amz-SignedHeaders") signedList = value;
            if (name == "X-Amz-Credential") credential = value;
            r.Query.emplace_back(name, value);
        }
        if (credential != std::string(kKeyId) + "/20130524/test-region/s3/aws4_request") return false;
        std::istringstream names(signedList);
        std::string name;
        while (std::getline(names, name, ';')) r.Headers.emplace_back(name, headers[name]);
        // The time is fixed to kNow and the expiry is not compared with a clock: a presigned
        // request is judged by its signature alone.
        return SigV4Signer::Signature(r, kSecret, "20130524T000000Z", "test-region", "s3") == given;
    }

    // Pass head as true together with a Content-Length header to announce a size without sending a
    // body. In other cases the length is taken from the body. The close header tells the client
    // not to reuse the connection, which Run() shuts after this reply.
    static void Reply(int fd, int status, const std::vector<std::pair<std::string, std::string>>& headers,
                      const std::string& body, bool head = false) {
        std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n";
        bool hasLength = false;
        for (const auto& [k, v] : headers) {
            out += k + ": " + v + "\r\n";
            hasLength = hasLength || k == "Content-Length";
        }
        if (!head || !hasLength) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        out += "\r\n" + body;
        // MSG_NOSIGNAL turns a client that has hung up into a failed send instead of a SIGPIPE,
        // which would end the whole test program.
        send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> remaining_;
    std::atomic<bool> stop_{false};
    // Atomic because the server thread writes it while the test thread reads it.
    std::atomic<int> rejected_{0};
    std::mutex mutex_;
    std::map<std::string, std::map<std::string, Object>> buckets_;
    std::thread thread_;
};

// Region and key id have to match what the server's signature checks spell out; a test passes
// another secret to provoke a 403. The short timeouts keep a request the server does not answer
// from stalling the run.
S3Settings SettingsFor(const LoopbackS3& server, const char* secret = kSecret) {
    S3Settings s;
    s.Endpoint = server.Endpoint();
    s.Region = "test-region";
    s.AccessKeyId = kKeyId;
    s.SecretAccessKey = secret;
    s.TimeoutSeconds = 5;
    s.ConnectTimeoutSeconds = 2;
    return s;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(S3ObjectStorage, SignedRequestsAgainstALoopbackServer) {
    LoopbackS3 server(16);
    S3ObjectStorage store(SettingsFor(server), [] { return kNow; });
    const std::string key = "Content/Skins/ab12cd34_Final.png";
    // The hex escape ends before P, which is no hex digit, so the body is one non-ASCII byte plus
    // eight characters. That makes the size 9 and the tag "tag-9" below.
    ASSERT_TRUE(store.PutObject("skins", key, Bytes("\x89PNG-data"), "image/png"));
    // The space and the ampersand need percent-encoding in the request, and the ampersand comes
    // back escaped in the listing's XML.
    ASSERT_TRUE(store.PutObject("skins", "Content/Skins/a b&c.png", Bytes("x"), "image/png"));

    auto head = store.HeadObject("skins", key);
    ASSERT_TRUE(head) << head.Error;
    EXPECT_EQ(head->Size, 9u);
    EXPECT_EQ(head->ContentType, "image/png");
    EXPECT_EQ(head->ETag, "\"tag-9\"");
    EXPECT_EQ(*store.GetObject("skins", key), Bytes("\x89PNG-data"));

    auto list = store.ListObjects("skins", "Content/Skins/");
    ASSERT_TRUE(list) << list.Error;
    ASSERT_EQ(list->size(), 2u);  // two pages of one
    // The space after the first "a" sorts before the "b" of "ab12", so this key comes first
    // although it was stored second.
    EXPECT_EQ((*list)[0].Key, "Content/Skins/a b&c.png");
    EXPECT_EQ((*list)[1].Key, key);
    EXPECT_EQ((*list)[1].Size, 9u);

    ASSERT_TRUE(store.DeleteObject("skins", key));
    auto gone = store.HeadObject("skins", key);
    EXPECT_TRUE(gone.IsNotFound());
    // Not one request was turned away, so the signatures held for the encoded key and the paged
    // listing too.
    EXPECT_EQ(server.Rejected(), 0);
    EXPECT_EQ(store.ObjectUrl("skins", "Content/Skins/a b.png"), server.Endpoint() + "/skins/Content/Skins/a%20b.png");
}

TEST(S3ObjectStorage, RefusalsComeBackWithTheirStatusAndNothingIsSentForBadInput) {
    LoopbackS3 server(4);
    Engine::CapturingLogSink log;
    S3ObjectStorage wrongSecret(SettingsFor(server, "not-the-secret"), [] { return kNow; });
    auto head = wrongSecret.HeadObject("skins", "Content/Skins/x.png");
    EXPECT_FALSE(head);
    EXPECT_EQ(head.StatusCode, 403);
    auto put = wrongSecret.PutObject("skins", "k", Bytes("x"), "image/png");
    EXPECT_EQ(put.StatusCode, 403);
    // The code appears in the body of the server's reply, so this shows that the client carries it
    // into its error text.
    EXPECT_NE(put.Error.find("SignatureDoesNotMatch"), std::string::npos);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[ObjectStorage] PutObject k failed: HTTP 403"));
    EXPECT_EQ(server.Rejected(), 2);

    EXPECT_EQ(wrongSecret.PutObject("skins", "../escape", Bytes("x"), "").StatusCode, 400);
    // With the wrong secret a request that reached the server would have raised the count. It
    // stays at 2, so the bad key was stopped in the client.
    EXPECT_EQ(server.Rejected(), 2);

    // Unusable settings do not make the constructor fail: it logs the reason, and later calls
    // answer 400.
    S3ObjectStorage noCredentials(S3Settings{});
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "[ObjectStorage] S3 settings unusable: no endpoint"));
    EXPECT_EQ(noCredentials.HeadObject("skins", "k").StatusCode, 400);
}

TEST(S3ObjectStorage, APresignedAddressPutsExactlyItsObjectWithoutTheSecret) {
    LoopbackS3 server(8);
    S3ObjectStorage store(SettingsFor(server), [] { return kNow; });
    const std::string key = "Content/Skins/ab12_Final.png";
    const std::string address = store.PresignedPutAddress("skins", key, "image/png", 300);
    // rfind with position 0 looks only at the start, so this is a starts-with test.
    ASSERT_EQ(address.rfind(server.Endpoint() + "/skins/Content/Skins/ab12_Final.png?", 0), 0u) << address;
    for (const char* field : {"X-Amz-Algorithm=AWS4-HMAC-SHA256", "X-Amz-Expires=300", "X-Amz-SignedHeaders=content-type%3Bhost",
                              "X-Amz-Credential=TESTKEYID%2F20130524%2Ftest-region%2Fs3%2Faws4_request"})
        EXPECT_NE(address.find(field), std::string::npos) << field;
    EXPECT_EQ(address.find(kSecret), std::string::npos);

    const std::vector<std::uint8_t> body = Bytes("\x89PNG-presigned");
    // The first case uses the address unchanged; each of the others alters one signed part: the
    // path, the content type header or the lifetime in the query.
    struct Case {
        std::string what, url, contentType;
        long status;
    } cases[] = {
        {"the address as signed", address, "image/png", 200},
        {"another key", [&] {
             std::string other = address;
             // The first "ab12" in the address is in the path, so the query stays as it was
             // signed.
             other.replace(other.find("ab12"), 4, "ff99");
             return other;
         }(), "image/png", 403},
        {"another content type", address, "text/html", 403},
        {"a longer lifetime", [&] {
             std::string other = address;
             other.replace(other.find("X-Amz-Expires=300"), 17, "X-Amz-Expires=999");
             return other;
         }(), "image/png", 403},
    };
    for (const Case& c : cases) {
        // Sent with the plain HTTP helper and no credentials, as by someone who holds nothing but
        // the address.
        const HttpExchange answer = HttpTransfer::Send("PUT", c.url, {{"Content-Type", c.contentType}}, body);
        EXPECT_EQ(answer.Status, c.status) << c.what << ": " << answer.TransportError;
    }
    EXPECT_EQ(server.Rejected(), 3);
    EXPECT_EQ(*store.GetObject("skins", key), body);
    // There is no result object to carry a status here, so a refused key and unusable settings
    // both show as an empty address.
    EXPECT_TRUE(store.PresignedPutAddress("skins", "../x", "image/png", 300).empty());
    EXPECT_TRUE(S3ObjectStorage(S3Settings{}).PresignedPutAddress("skins", key, "image/png", 300).empty());
}

TEST(S3ObjectStorage, UnreachableServerIsAFailureWithoutStatus) {
    S3Settings s;
    s.Endpoint = "http://127.0.0.1:1";  // nothing listens there
    s.Region = "test-region";
    s.AccessKeyId = "id";
    s.SecretAccessKey = "secret";
    s.ConnectTimeoutSeconds = 2;
    s.TimeoutSeconds = 2;
    S3ObjectStorage store(s, [] { return kNow; });
    auto r = store.PutObject("skins", "k", Bytes("x"), "image/png");
    EXPECT_FALSE(r);
    // Status 0 means that no HTTP answer came at all. The reason is then found in Error alone.
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_FALSE(r.Error.empty());
}

TEST(S3Settings, ComeFromTheEnvironmentOrAFileNeverFromCode) {
    const std::map<std::string, std::string> env{{"VANTOR_STORAGE_ENDPOINT", "https://s3.example.test"},
                                                 {"VANTOR_STORAGE_REGION", "eu-central-1"},
                                                 {"VANTOR_STORAGE_KEY_ID", "id"},
                                                 {"VANTOR_STORAGE_SECRET", "secret"}};
    // The lookup is passed in as a function, so the test can supply a map and leave the real
    // process environment untouched.
    const S3Settings s = S3Settings::FromEnvironment([&env](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(std::string(name));
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(s.Endpoint, "https://s3.example.test");
    EXPECT_EQ(s.Region, "eu-central-1");
    EXPECT_EQ(s.AccessKeyId, "id");
    EXPECT_TRUE(s.Validate().empty());

    const S3Settings none = S3Settings::FromEnvironment([](std::string_view) { return std::optional<std::string>(); });
    EXPECT_TRUE(none.AccessKeyId.empty());
    // Validate names one problem at a time and returns an empty string when there is none. The
    // steps below mend one setting each, which uncovers the next complaint: endpoint, its scheme,
    // region, then credentials.
    EXPECT_EQ(none.Validate(), "no endpoint");
    S3Settings noKeys = none;
    noKeys.Endpoint = "ftp://x";
    EXPECT_EQ(noKeys.Validate(), "the endpoint must start with http:// or https://");
    noKeys.Endpoint = "http://x";
    EXPECT_EQ(noKeys.Validate(), "no region");
    noKeys.Region = "r1";
    EXPECT_EQ(noKeys.Validate(), "no credentials");

    Engine::Testing::TempFolder temp;
    ASSERT_TRUE(Engine::Files::WriteAllText(temp.File("s3.json"),
                                            R"({"Endpoint":"http://127.0.0.1:9000","Region":"r1","AccessKeyId":"a",)"
                                            R"("SecretAccessKey":"b","TimeoutSeconds":7})"));
    auto fromFile = S3Settings::FromFile(temp.File("s3.json"));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->Endpoint, "http://127.0.0.1:9000");
    EXPECT_EQ(fromFile->Region, "r1");
    EXPECT_EQ(fromFile->SecretAccessKey, "b");
    EXPECT_EQ(fromFile->TimeoutSeconds, 7);

    Engine::CapturingLogSink log;
    ASSERT_TRUE(Engine::Files::WriteAllText(temp.File("bad.json"), "[1,2"));
    // Broken JSON and a missing file both come back as a false result, not as an exception.
    EXPECT_FALSE(S3Settings::FromFile(temp.File("bad.json")));
    EXPECT_FALSE(S3Settings::FromFile("/nonexistent/storage.json"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[ObjectStorage] Cannot read storage settings: "));
}

} // namespace
} // namespace Platform
