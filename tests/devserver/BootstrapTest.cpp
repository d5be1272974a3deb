// The start-up bootstrap against the local server: the server choice, the metadata, the master
// data from the device's cache or downloaded, the asset catalog, and the service status.
#include "tests/devserver/BootstrapFixture.h"

namespace devtest {
namespace {

using BootstrapTest = BootstrapFixture;

// Three runs of InitServer follow one another here: on an empty device, again while the
// initialised flag is set, and after Restart. Restart drops the flag and the installed document
// but leaves the saved preferences alone, so the third run shows what a new start takes from the
// device.
TEST_F(BootstrapTest, AFreshDeviceDownloadsAndCachesThenStartsFromItsCache) {
    const std::string url = MasterDataUrl();
    const Model::MasterData served = ServedDocument(url);
    // Reading the URL and the document above already made requests of their own. Without this
    // clearing they would be counted with those of the bootstrap, and the counts of 1 below would
    // not hold.
    server_->Control().ClearRequests();

    Finish(ServerSetting::InitServer());
    EXPECT_TRUE(ServerSetting::IsInitialize());
    // An ASSERT, because the next line dereferences the pointer; an EXPECT would let the test run
    // on into a null document.
    ASSERT_TRUE(WameloMasterData::MasterData());
    EXPECT_EQ(*WameloMasterData::MasterData(), served);
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_MASTER_DATA), url);
    ASSERT_TRUE(Cached());
    EXPECT_EQ(*Cached(), *WameloMasterData::MasterData());
    EXPECT_TRUE(ResourceLoader::Instance()->IsInitialized());
    EXPECT_EQ(IDTransformer::ServerUrl, server_->BaseUrl() + "/assets");
    EXPECT_EQ(Sent("/metadata/"), 1u);
    // The server records paths without scheme and host, so PathOf cuts the base URL off before the
    // prefix is compared.
    EXPECT_EQ(Sent(PathOf(url)), 1u);
    for (const auto& entry : server_->Control().Requests()) {
        if (entry.Path != PathOf(url)) continue;
        EXPECT_EQ(entry.Verdict, "valid");
        // The document is fetched outside the session: its request must pass the server's check
        // without carrying the authorization header.
        EXPECT_EQ(std::count(entry.HeaderNames.begin(), entry.HeaderNames.end(), "X-Zell-Authorization"), 0);
    }
    EXPECT_EQ(Sent("/assets/catalog.json"), 1u)
        << "the check for an update right after the load asks nothing";

    // Done: a second call only says so.
    server_->Control().ClearRequests();
    Finish(ServerSetting::InitServer());
    EXPECT_TRUE(server_->Control().Requests().empty());
    EXPECT_TRUE(Logged(Pallex::LogLevel::Debug, "InitServer: already initialized.  ServerId=Localhost"));

    // Marked undone (a long pause): every step again, the document from the cache.
    Restart();
    Finish(ServerSetting::InitServer());
    EXPECT_TRUE(ServerSetting::IsInitialize());
    EXPECT_EQ(Sent("/metadata/"), 1u);
    // The bare prefix covers every master data document and not just the one at `url`, so 0 means
    // that nothing at all was downloaded.
    EXPECT_EQ(Sent("/master_data/"), 0u);
    ASSERT_TRUE(WameloMasterData::MasterData());
    EXPECT_EQ(*WameloMasterData::MasterData(), served);
}

// The saved URL is made to agree with the one the metadata names, so a changed address cannot be
// the reason for the download. Only the state of the cached document is left to cause it.
TEST_F(BootstrapTest, ACacheThatHoldsNothingOrDoesNotReadBackIsDownloadedAgain) {
    const std::string url = MasterDataUrl();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> cached;
    };
    const std::vector<Case> cases = {
        {"nothing, as a failed parse leaves it", {0xc0}},
        {"bytes that are no document", {0x93, 0x01, 0xff, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveDataManager::SaveString(SaveId::STR_MASTER_DATA, url);
        // Written as raw bytes under the document's own key, past SaveDataManager's typed Save, so
        // that the loading code meets exactly these bytes.
        host::Preferences::SetBytes(SaveDataManager::KeyOf(SaveId::MAP_MASTER_DATA), c.cached);

        Finish(ServerSetting::InitServer());
        EXPECT_TRUE(ServerSetting::IsInitialize());
        // This count has to come before the ServedDocument call below, which requests the same
        // path and would raise it to 2. The Restart at the top of the loop clears the requests for
        // the next case.
        EXPECT_EQ(Sent(PathOf(url)), 1u);
        ASSERT_TRUE(Cached());
        EXPECT_EQ(*Cached(), ServedDocument(url));
        EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_MASTER_DATA), url);
    }
}

// Body and header are set independently of each other, and each case pairs a header value with the
// kind of body the client should expect from it. A missing header and the exact "true" lead to
// deciphering; "True" and "false" leave the body as it is.
TEST_F(BootstrapTest, TheEncryptHeaderDecidesByItsExactValueWhetherTheBodyIsDeciphered) {
    const std::string url = MasterDataUrl();
    const Model::MasterData served = ServedDocument(url);
    struct Case {
        const char* name;
        std::optional<std::string> header;  // none: left out
        bool plainBody;
    };
    const std::vector<Case> cases = {
        {"no header, enciphered", std::nullopt, false},
        {"\"true\", enciphered", "true", false},
        {"\"True\" is not true: plain", "True", true},
        {"\"false\", plain", "false", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->Control().SetPlainAnswers(c.plainBody);
        server_->Control().SetMasterDataEncryptHeader(c.header);
        // Called directly, without the bootstrap around it: the download itself writes the
        // document to the cache, which the checks below rely on.
        const MasterDataPtr document = Value(APIServer::GetMasterDataFromServer(url));
        ASSERT_TRUE(document);
        EXPECT_EQ(*document, served);
        ASSERT_TRUE(Cached());
        EXPECT_EQ(*Cached(), served);
        // Without this the document cached by one case would satisfy the cache checks of the next,
        // even if that one had stored nothing.
        SaveDataManager::Delete(SaveId::MAP_MASTER_DATA);
    }
}

// A failed download has two outcomes, depending on what is still in memory. With the earlier
// document installed the bootstrap counts as done; after a real restart nothing is installed and
// it stays undone, although the cache still holds the earlier document.
TEST_F(BootstrapTest, ANewUrlAnswered404KeepsTheEarlierCacheAndIsDownloadedAgainAtTheNextStart) {
    const std::string first = MasterDataUrl();
    const Model::MasterData earlier = ServedDocument(first);
    Finish(ServerSetting::InitServer());
    ASSERT_TRUE(ServerSetting::IsInitialize());

    // The server now names a document it cannot serve.
    const std::string moved = server_->BaseUrl() + "/master_data/1/moved.json";
    const std::string metadata =
        R"({"master_data_url": ")" + moved + R"(", "asset_catalog_url": ")" + server_->BaseUrl() + R"(/assets"})";
    server_->Control().QueueAnswer("/metadata/", 200, metadata);
    // Only the flag is reset. Restart would also empty the master data holder, and the bootstrap
    // would then end undone, as it does in the second half.
    ServerSetting::SetIsInitialize(false);  // a long pause: the earlier document stays installed
    const host::Task<void> again = ServerSetting::InitServer();
    EXPECT_THAT(FinishAnswering(again), ::testing::ElementsAre(Shown{"Download error", "404 Not Found"}));
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(ServerSetting::IsInitialize()) << "the earlier document is still installed";
    EXPECT_EQ(*WameloMasterData::MasterData(), earlier);
    // The saved URL must stay the one that belongs to the cached document. If the moved URL were
    // saved here, the next start would find it equal to the metadata's and take the earlier
    // document for the new one.
    EXPECT_EQ(SaveDataManager::LoadString(SaveId::STR_MASTER_DATA), first);
    ASSERT_TRUE(Cached());
    EXPECT_EQ(*Cached(), earlier);
    EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "MasterData Get Error : NotFound StatusCode: 404"));

    // The next start of the application downloads the new URL again instead of taking the
    // earlier document for it.
    Restart();
    // Queued a second time, since the first run has used up its answer; otherwise the server would
    // name its ordinary document again.
    server_->Control().QueueAnswer("/metadata/", 200, metadata);
    const host::Task<void> next = ServerSetting::InitServer();
    EXPECT_EQ(FinishAnswering(next).size(), 1u);
    EXPECT_EQ(Sent("/master_data/1/moved.json"), 1u);
    EXPECT_FALSE(WameloMasterData::MasterData());
    EXPECT_FALSE(ServerSetting::IsInitialize()) << "no master data is installed at all";
}

// Unlike the 404, which leaves the earlier cache alone, an answer that arrives but cannot be read
// replaces the cached document with an entry that holds nothing.
TEST_F(BootstrapTest, AnAnswerThatDoesNotOpenOrParseShowsItsFailureAndLeavesNothingCached) {
    const std::string url = MasterDataUrl();
    struct Case {
        const char* name;
        std::function<void(devserver::Controls&)> arrange;
        const char* textHas;
    };
    const std::string path = PathOf(url);
    const std::vector<Case> cases = {
        {"malformed JSON", [&](devserver::Controls& c) { c.QueueAnswer(path, 200, "{\"area\": [1,"); }, ""},
        {"a required member missing", [&](devserver::Controls& c) { c.QueueAnswer(path, 200, "{}"); }, ""},
        {"no envelope", [&](devserver::Controls& c) { c.QueueRawEnvelope(path, "plain bytes"); }, "envelope"},
        {"\"True\" over an enciphered body",
         [](devserver::Controls& c) { c.SetMasterDataEncryptHeader("True"); }, ""},
        {"no header over a plain body",
         [](devserver::Controls& c) {
             c.SetPlainAnswers(true);
             c.SetMasterDataEncryptHeader(std::nullopt);
         },
         "envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the next three steps matters. The reset removes what the previous case
        // arranged, so that ServedDocument gets a good document for the cache; only then is the
        // fault arranged, or that fetch would itself use up the queued answer.
        server_->Control().ResetAll();
        SaveDataManager::Save(SaveId::MAP_MASTER_DATA, std::make_shared<Model::MasterData>(ServedDocument(url)));
        c.arrange(server_->Control());
        const auto task = APIServer::GetMasterDataFromServer(url);
        const std::vector<Shown> shown = FinishAnswering(task);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Head, "Read error");
        EXPECT_FALSE(shown[0].Text.empty());
        EXPECT_NE(shown[0].Text.find(c.textHas), std::string::npos) << shown[0].Text;
        EXPECT_FALSE(task.Result());
        // Together with the next check this tells an entry that holds nothing from one that was
        // deleted: the key is still there, but loading it gives null.
        EXPECT_TRUE(SaveDataManager::Exists(SaveId::MAP_MASTER_DATA));
        EXPECT_FALSE(Cached()) << "the cache holds nothing, so that the next start downloads again";
    }
}

// A raw server stands in for the local one because it keeps the request line and the header names
// as they were sent, in their order. The header "false" in its answer lets the plain document
// through.
TEST_F(BootstrapTest, TheRequestCarriesFiveHeadersWithTheSignatureLast) {
    const std::string document = Call("GET", PathOf(MasterDataUrl())).Json;
    testsupport::RawHttpServer peer([&](const testsupport::RawRequest&) {
        return testsupport::RawHttpServer::Answer(200, "OK", {{"X-Zell-Encrypt", "false"}}, document);
    });
    // Compared for equality with the timestamp sent, so nothing that lets time pass belongs
    // between this line and the call.
    const std::string before = Now();
    ASSERT_TRUE(Value(APIServer::GetMasterDataFromServer(peer.BaseUrl() + "/md/1.json?v=2")));

    const std::vector<testsupport::RawRequest> requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const testsupport::RawRequest& sent = requests[0];
    EXPECT_EQ(sent.RequestLine, "GET /md/1.json?v=2 HTTP/1.1");
    // Keeps the order of arrival and leaves out the headers the HTTP client adds itself. As whole
    // vectors are compared, an extra, repeated or misplaced X-Zell header fails the test.
    std::vector<std::string> zell;
    for (const std::string& name : sent.HeaderNames())
        if (name.rfind("X-Zell-", 0) == 0) zell.push_back(name);
    EXPECT_EQ(zell, (std::vector<std::string>{"X-Zell-Timestamp", "X-Zell-Platform", "X-Zell-Version",
                                              "X-Zell-Identifier", "X-Zell-Signature"}));
    EXPECT_EQ(sent.Value("X-Zell-Timestamp"), before);
    EXPECT_EQ(sent.Value("X-Zell-Platform"), "2");
    EXPECT_EQ(sent.Value("X-Zell-Version"), kVersion);
    // The path and the query are signed as separate parts without the question mark:
    // "/md/1.json?v=2" gives "/md/1.json" and "v=2". The timestamp is taken from the request
    // itself, so the signature is checked against what was really sent.
    SignInput signed_;
    signed_.Path = "/md/1.json";
    signed_.Query = "v=2";
    signed_.Timestamp = sent.Value("X-Zell-Timestamp");
    EXPECT_EQ(sent.Value("X-Zell-Signature"), Sign(signed_));
}

TEST_F(BootstrapTest, AnAnswerWithTheEncryptHeaderInAnotherCaseIsStillDeciphered) {
    // Only the exact name counts: this plain body is taken for an envelope and does not open.
    const std::string document = Call("GET", PathOf(MasterDataUrl())).Json;
    // Differs from the peer of the test above only in the spelling of the header's name. HTTP
    // treats header names as case-insensitive, but the client does not: there "false" lets the
    // same body through, here it goes unseen.
    testsupport::RawHttpServer peer([&](const testsupport::RawRequest&) {
        return testsupport::RawHttpServer::Answer(200, "OK", {{"x-zell-encrypt", "false"}}, document);
    });
    const auto task = APIServer::GetMasterDataFromServer(peer.BaseUrl() + "/md.json");
    const std::vector<Shown> shown = FinishAnswering(task);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Head, "Read error");
    EXPECT_FALSE(task.Result());
}

// The address is refused before any request is made: a text that is no URL, a path without a host,
// and a plain http address on a foreign host.
TEST_F(BootstrapTest, AnAddressThatIsNotAllowedFetchesNothing) {
    const std::vector<std::string> urls = {"not a url", "/master_data/1/x.json",
                                           "http://assets.example.com/master_data/1/x.json"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        log_->Clear();
        EXPECT_FALSE(Value(APIServer::GetMasterDataFromServer(url)));
        EXPECT_TRUE(Logged(Pallex::LogLevel::Error, "Cannot create uri: " + url));
        // No entry at all, not even one that holds nothing: the refusal comes before the cache is
        // touched.
        EXPECT_FALSE(SaveDataManager::Exists(SaveId::MAP_MASTER_DATA));
    }
}

// A body of null parses correctly, so no dialog appears, but it yields no document. The cache then
// looks as it does after a failed parse, with an entry that loads as null.
TEST_F(BootstrapTest, TheJsonNullIsNothingWithoutAnErrorAndLeavesTheBootstrapUndoneOnAFreshDevice) {
    const std::string url = MasterDataUrl();
    server_->Control().QueueAnswer(PathOf(url), 200, "null");

    Finish(ServerSetting::InitServer());
    EXPECT_FALSE(WameloMasterData::MasterData());
    EXPECT_EQ(Wamelo::DialogManager::GetDialogCount(), 0);
    EXPECT_TRUE(SaveDataManager::Exists(SaveId::MAP_MASTER_DATA));
    EXPECT_FALSE(Cached());
    // With no URL saved, the next start has nothing to match the metadata's URL against and
    // downloads again.
    EXPECT_FALSE(SaveDataManager::Exists(SaveId::STR_MASTER_DATA));
    // The catalog has started, but with no catalogue at all the title runs the bootstrap again.
    EXPECT_TRUE(ResourceLoader::Instance()->IsInitialized());
    EXPECT_FALSE(ServerSetting::IsInitialize());

    server_->Control().ClearRequests();
    // No Restart is needed, because the flag was never set. The queued null is used up, so the
    // same call now receives the real document.
    Finish(ServerSetting::InitServer());
    EXPECT_TRUE(ServerSetting::IsInitialize());
    EXPECT_EQ(Sent(PathOf(url)), 1u);
}

TEST_F(BootstrapTest, TheCatalogUrlFallsBackToTheUserDefinedAddressOnly) {
    // Read before any answer is queued, because this call also asks for /metadata/ and would take
    // the queued answer meant for the bootstrap.
    const std::string url = MasterDataUrl();
    const std::string answer = R"({"master_data_url": ")" + url + R"(", "asset_catalog_url": ""})";
    struct Case {
        ServerID id;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {ServerID::AWSPrd, ""},
        {ServerID::Localhost, ""},
        {ServerID::UserDefined, server_->BaseUrl()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(APIServer::ServerIDName(c.id));
        server_->Control().QueueAnswer("/metadata/", 200, answer);
        // The user-defined server is chosen with its address before the bootstrap runs.
        APIServer::Init(ServerID::UserDefined, server_->BaseUrl());
        EXPECT_EQ(Value(ServerSetting::InitializeServer(c.id)), c.expected);
        // Init above selected the user-defined server in each case, so this shows that
        // InitializeServer switches to the id it is given.
        EXPECT_EQ(APIServer::ServerID(), c.id);
    }
}

TEST_F(BootstrapTest, AnEmptyCatalogUrlStartsTheCatalogAtItsBuiltLocation) {
    // The MasterDataUrl call inside the arguments is evaluated before QueueAnswer runs, so it
    // still gets the server's ordinary metadata.
    server_->Control().QueueAnswer(
        "/metadata/", 200, R"({"master_data_url": ")" + MasterDataUrl() + R"(", "asset_catalog_url": ""})");
    ServerSetting::SetServerId(ServerID::AWSPrd);
    const host::Task<void> run = ServerSetting::InitServer();
    Finish(run);
    // Nothing answers at the loopback prefix itself: the start-up fails and stays undone.
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_EQ(IDTransformer::ServerUrl, "");
    EXPECT_FALSE(ServerSetting::IsInitialize());
    EXPECT_FALSE(ResourceLoader::Instance()->IsInitialized());
    EXPECT_TRUE(WameloMasterData::MasterData()) << "the master data was installed before the catalog";
}

// A dropped connection faults the task, whereas an error answer from the server, as in the next
// test, shows a dialog and lets the task complete successfully. Callers therefore cannot take a
// completed task as proof of a finished bootstrap and have to look at IsInitialize.
TEST_F(BootstrapTest, AMetadataTransportFailureFailsTheBootstrap) {
    server_->Control().DropNextConnection("/metadata/");
    const host::Task<void> run = ServerSetting::InitServer();
    Finish(run);
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_FALSE(ServerSetting::IsInitialize());
    EXPECT_EQ(Sent("/master_data/"), 0u);
}

TEST_F(BootstrapTest, AMetadataServerErrorShowsItsDialogAndLeavesTheBootstrapUndone) {
    server_->Control().SetMaintenance(true);
    const double start = host::Clock::Time();
    const host::Task<void> run = ServerSetting::InitServer();
    EXPECT_THAT(FinishAnswering(run),
                ::testing::ElementsAre(Shown{"Maintenance", devserver::MaintenanceNotice{}.Message}));
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    // The task ends no sooner than five seconds of engine time after the start. At the fixture's
    // 1/64 second a frame that is 320 frames, well within the 5000 that FinishAnswering allows.
    EXPECT_GE(host::Clock::Time() - start, 5.0);
    EXPECT_FALSE(ServerSetting::IsInitialize());
    EXPECT_EQ(Sent("/master_data/"), 0u);
    EXPECT_FALSE(ResourceLoader::Instance()->IsInitialized()) << "the catalog is not started";

    // The title's next start runs it all.
    server_->Control().SetMaintenance(false);
    Finish(ServerSetting::InitServer());
    EXPECT_TRUE(ServerSetting::IsInitialize());
}

TEST_F(BootstrapTest, TheServiceStatusIsZeroAfterAServerError) {
    // No bootstrap runs in this test, so the server has to be selected by hand before the status
    // is asked for.
    APIServer::Init(ServerID::Localhost, std::nullopt);
    server_->Control().QueueAnswer("/metadata/status", 503, "{}");
    const double start = host::Clock::Time();
    const auto status = APIServer::ServiceStatus();
    EXPECT_THAT(FinishAnswering(status), ::testing::ElementsAre(Shown{"Read error", "Try again"}));
    // The same 0 that the server reports by default in the next test: the number alone does not
    // tell a failed query from an ordinary status.
    EXPECT_EQ(status.Result(), 0);
    EXPECT_GE(host::Clock::Time() - start, 5.0);
}

TEST_F(BootstrapTest, TheServiceStatusIsTheServersNumber) {
    APIServer::Init(ServerID::Localhost, std::nullopt);
    EXPECT_EQ(Value(APIServer::ServiceStatus()), 0);
    server_->Control().SetServiceStatus(3);
    EXPECT_EQ(Value(APIServer::ServiceStatus()), 3);
    // Maintenance does not close the status query itself.
    server_->Control().SetMaintenance(true);
    EXPECT_EQ(Value(APIServer::ServiceStatus()), 3);
}

}  // namespace
}  // namespace devtest
