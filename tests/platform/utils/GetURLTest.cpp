/*
 * Runs getURL against a recording backend: accepted addresses must arrive there byte for byte,
 * while refused ones must leave it untouched and produce one trace line each. The fixture installs
 * the backend in the platform context and routes trace output into log_, so the tests compare what
 * was opened with what was logged. Both hooks outlive a single test unless removed, so TearDown
 * undoes what SetUp did.
 */
#include "platform/utils/getURL.h"

#include <gtest/gtest.h>

#include "platform/storage/StorageFixture.h"
#include "runtime/Entry.h"

namespace {

using platform::utils::getURL;
using platform::utils::URLRequest;

class UrlBackend : public storage_test::StoreOnlyBackend {
 public:
  using StoreOnlyBackend::StoreOnlyBackend;
  void openURL(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class GetURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = std::make_unique<UrlBackend>(*store_);
    // Taken before the move, after which b is null; the context receives ownership, so backend_
    // only observes.
    backend_ = b.get();
    platform::Context::start(std::move(b));
    runtime::setTraceHandler([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    // The handler captures this, so it has to go before the fixture is destroyed.
    runtime::setTraceHandler(nullptr);
    platform::Context::stop();
  }
  std::unique_ptr<platform::storage::SlotStore> store_ = platform::storage::SlotStore::memory();
  UrlBackend* backend_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(GetURLTest, WebAddressesReachTheBackendUnchanged) {
  const std::vector<std::string> accepted = {
      "http://example.org/",
      "https://example.org/a?b=c&d=%20e#f",
      "HTTPS://EXAMPLE.ORG",
      "hTtP://x",
      "https://" + std::string(2048 - 8, 'a'),  // exactly the longest
      "https://x/\x80\xFF",                      // bytes above DEL are allowed
  };
  for (const auto& url : accepted) getURL(URLRequest(url), "_self");
  EXPECT_EQ(backend_->opened, accepted);
  EXPECT_TRUE(log_.empty());
}

TEST_F(GetURLTest, OtherAddressesAreDroppedWithAReason) {
  // The long entry has 8 + 2041 = 2049 characters, one past the longest accepted. The last one
  // passes its length, 22, because a plain literal would end at the NUL.
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.org",
      " http://example.org",
      "http:/example.org",
      "httpx://example.org",
      "https://" + std::string(2048 - 7, 'a'),
      "https://example.org/a b",
      "https://example.org/\t",
      "https://example.org/\n--flag",
      "https://example.org/'$(reboot)'\x7F",
      std::string("https://example.org/\0x", 22),
  };
  for (const auto& url : refused) {
    log_.clear();
    getURL(URLRequest(url));
    ASSERT_EQ(log_.size(), 1u) << url;
    EXPECT_EQ(log_[0].rfind("getURL: not opened (", 0), 0u) << log_[0];
    // The log line is one line, whatever the address held.
    EXPECT_EQ(log_[0].find('\n'), std::string::npos);
  }
  EXPECT_TRUE(backend_->opened.empty());
}

}  // namespace
