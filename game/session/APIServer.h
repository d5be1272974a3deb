// The static hub through which the game talks to the game server: the server choice and its
// base URLs, the one client configuration whose API keys become the request headers, the
// session and account tokens (the login and link tokens survive restarts in the save store),
// what the server's last answers carried, and the request signer and response decryptor
// that the API client calls for every request and every 200 answer.
//
// Everything but the signer and the decryptor belongs to the main thread. Those two read only
// the signing keys, which are set when the hub starts and replaced whole, never changed in place.
//
// Settings read here: WAMELO_API_URL_1 to _4 and WAMELO_WEB_URL_1 to _4 (the base URLs by
// server id), WAMELO_REVIEW_WEB_URL, and the signing keys WAMELO_PRE_SHARED_KEY (7 characters),
// WAMELO_SHORT_TAG (4) and WAMELO_LONG_TAG (12).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/UnixEpoch.h"
#include "game/api/client/ApiException.h"
#include "game/api/client/ApiHooks.h"
#include "game/api/client/Configuration.h"
#include "game/api/client/Multimap.h"
#include "game/api/model/Model.h"
#include "host/tasks/CancellationToken.h"
#include "host/tasks/Task.h"

namespace Wamelo {

// A ciphertext that does not decipher: wrong key, a length that is no multiple of the block,
// bad padding.
class CryptographicException : public Pallex::SystemException {
public:
    using SystemException::SystemException;
};

class APIServer {
public:
    enum class WameloServerID : std::int32_t {
        UserDefined = -1,
        NoServer = 0,
        Localhost = 1,
        AWSDev = 2,
        AWSStg = 3,
        AWSPrd = 4,
        Release = 5,
    };
    enum class Platform : std::int32_t { UNKNOWN = 0, iOS = 1, Android = 2, Debug = 99 };
    static constexpr Platform ApplicationPlatform = Platform::Android;

    static constexpr const char* KEY_IDENTIFIER = "X-Zell-Identifier";
    static constexpr const char* KEY_VERSION = "X-Zell-Version";
    static constexpr const char* KEY_SESSION_TOKEN = "X-Zell-Authorization";
    static constexpr const char* KEY_TIMESTAMP = "X-Zell-Timestamp";
    static constexpr const char* KEY_PLATFORM = "X-Zell-Platform";
    static constexpr const char* KEY_SIGNATURE = "X-Zell-Signature";
    static constexpr const char* KEY_ENCRYPT = "X-Zell-Encrypt";
    static constexpr const char* KEY_LOCALE = "X-Zell-Locale-Id";

    using DateTime = Pallex::UnixEpoch::DateTime;
    using Bytes = std::vector<std::uint8_t>;
    template <class T>
    using Ptr = std::shared_ptr<T>;
    template <class T>
    using List = Records::List<T>;
    using String = std::optional<std::string>;

    APIServer() = delete;

    // Server choice and configuration.

    // Selects the server, sets the constant headers, loads the signing keys and installs the
    // signer and decryptor as the client's hooks. An id outside -1 to 4 selects NoServer.
    // Throws host::SettingsError naming a setting that the chosen server or the signer needs
    // and that is missing or malformed.
    static void Init(WameloServerID serverid, const String& serveripadr);
    // Stamps "X-Zell-Timestamp" with the current UTC time and answers the shared configuration.
    static const std::shared_ptr<OpenApi::Client::Configuration>& GetConfiguration();
    // The shared configuration as it stands, without a new stamp.
    static const std::shared_ptr<OpenApi::Client::Configuration>& Configuration();

    static WameloServerID ServerID();
    static void SetServerID(WameloServerID value);
    static bool IsServer() { return ServerID() != WameloServerID::NoServer; }
    static const String& ServerURL();
    static const String& UserDefinedServerIP();
    // Indexed by server id; index 0 is empty. Read from the settings on first use.
    static std::array<std::string, 5> ServerApiUrlList();
    static std::array<std::string, 5> ServerWebUrlList();
    static std::string ServerRevWebUrl();
    static String WebServerUrl();
    static std::string GetWebServerUrl(const String& route);
    static std::string ServerIDName(WameloServerID id);

    // Account and session.

    static String GetLoginToken();
    static bool IsAccountExist();
    static bool IsLinkTokenExist();
    static const String& LoginToken();
    static void SetLoginToken(const String& value);
    static const String& SessionToken();
    static void SetSessionToken(const String& value);
    static const String& LinkToken();
    static void SetLinkToken(const String& value);
    static String DrovikCode();
    static void SetDrovikCode(const String& value);

    static String X_Zell_Identifier;
    static std::int64_t X_Zell_Timestamp;
    static String AccountTempToken;
    static String PlayerId;
    static String InvaiteCode;
    static bool IsUnderage;
    static bool AgreementRequired;
    static String CountryCode;
    static Ptr<OpenApi::Model::LinkedUser> LinkedUser;

    // What the last answers carried.

    static const Ptr<OpenApi::Model::UserDataDiff>& UserDataDiff();
    static void SetUserDataDiff(Ptr<OpenApi::Model::UserDataDiff> value);
    static const Ptr<OpenApi::Model::UserDataSet>& UserDataSet();
    static void SetUserDataSet(Ptr<OpenApi::Model::UserDataSet> value);
    static const List<OpenApi::Model::ShopProductStock>& ShopProductStock();
    static void SetShopProductStock(List<OpenApi::Model::ShopProductStock> value);
    static const List<OpenApi::Model::UserGift>& Gifts();
    static void SetGifts(List<OpenApi::Model::UserGift> value);
    static const List<OpenApi::Model::Mission>& Missions();
    static void SetMissions(List<OpenApi::Model::Mission> value);
    // Local time of the last change of the link token, the diff, the data set, the shop
    // stock, the gifts or the missions.
    static const std::optional<DateTime>& UpdateDateTime();

    static List<OpenApi::Model::RewardItem> RewardItems;
    static Ptr<OpenApi::Model::UserPhoto> UserPhoto;
    static Ptr<OpenApi::Model::Consumed> Consumed;
    static std::int32_t RecyclePoint;
    static List<std::int32_t> FlashPaymentProductIds;
    static Ptr<OpenApi::Model::LoginBonusItem> LoginBonusItem;
    static bool EnableAd;
    static bool EnableLoginBonus;
    static bool HasFlashSale;
    static std::int32_t FlashSaleEndTime;
    static Ptr<OpenApi::Model::UserAd> UserAd;
    static bool EnableSnsHome;
    static bool EnableSnsZell;
    static std::int32_t ForceNews;
    static std::map<std::int32_t, Ptr<OpenApi::Model::ShopProductStock>> ShopProductStockDic;
    static std::int32_t PurchaseAmount;
    static std::int32_t LimitPrice;
    static std::int32_t MonthPrice;

    static void UpdateLocalEnableSnsHome(bool enableSnsHome) { EnableSnsHome = enableSnsHome; }
    // Opens the store page of this app ("market://details?id=" and the package identifier).
    static void JumpToStore();

    using Token = host::CancellationToken;

    // Server errors. Message ids of the error dialogs.
    static constexpr std::int32_t MSG_ERROR_CRYPT = 10259;          // title for status 400
    static constexpr std::int32_t MSG_UNKNOWN_ERROR = 10258;        // text for status 400
    static constexpr std::int32_t MSG_ERROR_401_TITLE = 9401;
    static constexpr std::int32_t MSG_ERROR_401_CONTENT = 9402;
    static constexpr std::int32_t MSG_VERSION_ERROR_TITLE = 7100;   // 503, code 2
    static constexpr std::int32_t MSG_VERSION_ERROR_DETAIL = 7101;
    static constexpr std::int32_t MSG_MAINTENANCE_TITLE = 7200;     // 503, code 1; the text is the server's
    static constexpr std::int32_t MSG_API_ERROR_TITLE = 9001;       // every other status
    static constexpr std::int32_t MSG_API_ERROR_DETAIL = 9004;

    // Shows the error dialog that the status (and a 503 body's code) calls for and waits for
    // its OK, closes every dialog, starts loading the title and waits 5000 ms of game time;
    // answers the status. A 503 of another code and a 401 or 503 body that does not read show
    // the general dialog. Without an exception: a warning and -1. `name` serves the log lines.
    static host::Task<std::int32_t> DoAPIException(std::optional<OpenApi::Client::ApiException> exception,
                                                   std::string name);

    // Login. The first start of a device fetches a temporary token and creates the account;
    // every start then logs in with the stored login token. Login answers 1, 0 when the terms
    // must be accepted again, or the failed step's code: -1 login, -2 create, -3 token; -4 to -6
    // for a server error that reached the login itself (create, token, login).
    static host::Task<std::int32_t> Login(bool newaccount, bool agree, Token token = Token::None());
    // Each step answers the server's result code, or the HTTP status after the error dialog.
    static host::Task<std::int32_t> AccountToken(Token token = Token::None());
    // Keeps the answer's login token whatever the result.
    static host::Task<std::int32_t> AccountCreate(String accounttoken, Token token = Token::None());
    // On 1: the session token, the data set and the player values; terms asked again when the
    // server requires a new agreement.
    static host::Task<std::int32_t> AccountLogin(String logintoken, bool agree, Token token = Token::None());

    // Home status: the journey, visitors, flags and ad state of the home, answered with the
    // journey's status. The server clock of the answer is kept and checked against the device's.
    static host::Task<std::int32_t> HomeStatus(Token token = Token::None());
    // Keeps the server time of "X-Zell-Timestamp" (when present) and, with the device clock
    // 1801 seconds or more ahead of it, shows the clock notice, whose OK goes to the title.
    // Throws Pallex::FormatException for a value that is no decimal integer.
    static void GetAndCheckServerTime(const OpenApi::Client::HeaderMultimap& headers);

    // Endpoint operations. Each stamps the configuration, sends its request before it returns
    // its task and keeps in the hub what the screens read from the answer; the screens merge
    // the kept diff themselves. A request record that refuses an argument fails the task
    // without sending anything. An HTTP error status or an answer that does not decode goes
    // through DoAPIException; the operation then completes with the status (operations with a
    // code), without a value, with none (the stock and mission queries) or with the status as
    // text (the echoes), and keeps nothing of the failed call. Any other failure fails the task.

    // Account, data link and achievements.
    static host::Task<void> AccountChangeLocale(std::int32_t localeCode, Token token = Token::None());
    static host::Task<void> AchievementUnlock(List<std::int32_t> achievementIds, Token token = Token::None());
    static host::Task<std::int32_t> DataLinkLink(String authorizationCode, Token token = Token::None());
    static host::Task<std::int32_t> DataLinkUnLink(String authorizationCode, Token token = Token::None());
    // Sends `linkToken`, or the stored link token when none is given.
    static host::Task<std::int32_t> DataLinkOverwrite(std::int32_t linkType, String linkToken,
                                                      Token token = Token::None());
    static host::Task<std::int32_t> DataLinkLogin(String authorizationCode, Token token = Token::None());
    // Album.
    static host::Task<std::int32_t> AlbumDelete(List<std::int32_t> photoIds, Token token = Token::None());
    // Journeys.
    static host::Task<std::int32_t> ZellGo(List<std::int32_t> baggageItems, List<std::int32_t> featureItems,
                                           bool useSkipTicket, std::int32_t zellTime, Token token = Token::None());
    static host::Task<std::int32_t> ZellSkip(Token token = Token::None());
    static host::Task<std::int32_t> ZellResult(Token token = Token::None());
    // Album and collection.
    static host::Task<std::int32_t> AlbumExtendCapacity(bool useAdSkipTicket, Token token = Token::None());
    static host::Task<std::int32_t> AlbumUnlockHint(std::int32_t zellDestinationId, std::int32_t type,
                                                    bool useSkipTicket, Token token = Token::None());
    static host::Task<std::int32_t> AlbumSetFavorite(List<std::int32_t> photoIds, bool isFavorite,
                                                     Token token = Token::None());
    static host::Task<std::int32_t> AlbumSetPinned(std::int32_t photoId, bool isPinned, Token token = Token::None());
    // Home.
    static host::Task<std::int32_t> HomeAcceptCharacterReward(std::int32_t type, std::int32_t slot,
                                                              Token token = Token::None());
    static host::Task<std::int32_t> HomePutFood(std::int32_t foodId, Token token = Token::None());
    static host::Task<std::int32_t> HomeSnsReward(std::int32_t itemId, Token token = Token::None());
    // Items, rewards, missions, ads, gifts and invitations.
    static host::Task<std::int32_t> AccessorySell(std::int32_t accessory_id, std::int32_t quantity,
                                                  Token token = Token::None());
    static host::Task<std::int32_t> AccessoryReinforce(std::int32_t accessory_id, Token token = Token::None());
    static host::Task<std::int32_t> ItemExtendCapacity(bool useSkipTicket, Token token = Token::None());
    static host::Task<std::int32_t> CommercialWatch(std::int32_t commercialId, bool useSkipTicket,
                                                    Token token = Token::None());
    static host::Task<std::int32_t> LoginbonusReceive(bool adwatched, Token token = Token::None());
    // Completes with 1: the list carries no result code.
    static host::Task<std::int32_t> GiftList(Token token = Token::None());
    static host::Task<std::int32_t> GiftAccept(std::int32_t type, std::int32_t gift_id, Token token = Token::None());
    // Completes with the list it has kept in Missions.
    static host::Task<List<OpenApi::Model::Mission>> MissionStatus(Token token = Token::None());
    static host::Task<std::int32_t> MissionReceive(std::int32_t id, Token token = Token::None());
    static host::Task<std::int32_t> InvitaionAccept(String invitationCode, Token token = Token::None());
    // Shops and purchases. The stock queries complete with ShopProductStockDic, or with none
    // (and an empty map) when the answer's list is none; a repeated product id keeps the first
    // entry.
    using ShopStockMap = std::map<std::int32_t, Ptr<OpenApi::Model::ShopProductStock>>;
    static host::Task<const ShopStockMap*> ExchangeShopProducts(std::int32_t shopid, Token token = Token::None());
    static host::Task<std::int32_t> ExchangeShopPurchase(std::int32_t productid, std::int32_t quantity,
                                                         Token token = Token::None());
    static host::Task<const ShopStockMap*> PaymentShopProducts(std::int32_t shopid, Token token = Token::None());
    static host::Task<std::int32_t> PaymentShopValidate(std::int32_t productid, String birth_month,
                                                        Token token = Token::None());
    // Sent with the time stamp of the operation before it: the configuration is not stamped again.
    static host::Task<std::int32_t> PaymentShopVerifyReceipt(std::int32_t productId, String receipt,
                                                             String transactionId, String signature,
                                                             String signedData, String currencyCode,
                                                             String formattedPrice, Token token = Token::None());
    // Diagnostics: both answer the server's echoed message.
    static host::Task<String> EchoPost(String message, std::int32_t status, Token token = Token::None());
    static host::Task<String> EchoGet(String message, std::int32_t status, Token token = Token::None());

    // Start-up bootstrap (APIServerBootstrap.cpp).

    // The two URLs the metadata names, by index: 0 the master data, 1 the asset catalog.
    using MetaDataUrls = std::array<String, 2>;
    // Reads the metadata in the UI language and installs the master data it names: the cached
    // document while the URL is the one cached, else the downloaded one. Completes with the
    // two URLs (the catalog's is the user-defined address, or none, when the server names
    // none), or none after a server error (its dialog shown and the title loading). Other
    // failures (no network, time limit) fail the task.
    static host::Task<std::optional<MetaDataUrls>> MetaData(Token token = Token::None());
    // The master data document at `url`: a signed GET with a time limit, deciphered unless
    // the answer says it is plain, parsed and stored as the device's cached document. None
    // for a URL that is not absolute or not allowed, after a status other than 200 (dialog
    // 9002, cache untouched), and for an answer that does not open or parse (dialog 9001,
    // the cache then holds nothing) or is the JSON null. Transport failures fail the task.
    static host::Task<Ptr<OpenApi::Model::MasterData>> GetMasterDataFromServer(std::string url,
                                                                            Token token = Token::None());
    // The server's service status (0: open); 0 also after a server error and its dialog.
    static host::Task<std::int32_t> ServiceStatus(Token token = Token::None());

    // Signing and deciphering; any thread.

    // Adds "X-Zell-Signature". Throws, leaving the request as it was, when the signing keys
    // are not set or the request lacks "X-Zell-Timestamp" or "X-Zell-Version"; the API client
    // then logs the failure and sends the request unsigned.
    static void GenerateSignature(OpenApi::Client::HttpRequestMessage& request);
    // The JSON text of a response envelope, or none when its length is wrong. Throws
    // CryptographicException when the ciphertext does not decipher.
    static std::optional<std::string> DecryptResponse(std::span<const std::uint8_t> response);

    // The seven parts of one request that its signature covers, and the algorithms over them.
    class ZellRequest {
    public:
        std::string Method;
        std::string Host;
        std::string Path;
        std::string Query;
        std::string Timestamp;
        std::string Version;
        String Content;

        // Throws Pallex::InvalidOperationException naming a missing "X-Zell-Timestamp" or
        // "X-Zell-Version" header, Pallex::UriFormatException for a URI that is not absolute.
        ZellRequest(const OpenApi::Client::HttpRequestMessage& request, String content);

        std::string GenerateCanonicalString() const;
        std::string GenerateKey() const;
        std::string GenerateSignature() const;

        static std::string Hash(std::string_view text);
        static Bytes hash_hmac_binary(std::span<const std::uint8_t> data, std::string_view key);
        static Bytes hash_hmac_binary(std::string_view data, std::string_view key);
        static std::string hash_hmac(std::span<const std::uint8_t> data, std::string_view key);
        static std::string hash_hmac(std::string_view data, std::string_view key);
        static std::string bin2hex(std::span<const std::uint8_t> bytes);
        static Bytes Concat(std::string_view data1, std::span<const std::uint8_t> data2);
        static Bytes OpenSslDecrypt(std::span<const std::uint8_t> data,
                                    std::span<const std::uint8_t> passphrase,
                                    std::span<const std::uint8_t> iv);
        static std::optional<std::string> DecryptContent(std::span<const std::uint8_t> payload);

        // Reads the pre-shared key and both tags from the settings (host::SettingsError naming
        // one that is missing or of the wrong size) and makes them the ones every signer uses.
        static void LoadKeys();
        static bool HasKeys();
    };

    // Back to the state of a fresh process: no server chosen (AWSPrd), no tokens or answers
    // kept, a fresh configuration, no signing keys, the client's hooks removed.
    static void ResetForTests();
};

}  // namespace Wamelo
