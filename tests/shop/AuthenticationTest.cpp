/*
 * Tests the request authorization helpers: OAuth1Signer with a fixed clock and random source,
 * BasicAuth's header, and basicToken's line-broken form. fixedSigner pins the time and the random
 * draw so that signatures and nonces come out the same on every run. The tests compare output
 * either with a value the shop produced or with the signer's own output for another form of the
 * same request.
 */
#include "shop/BasicAuth.h"
#include "shop/BasicToken.h"
#include "shop/OAuth1Signer.h"
#include "shop/RequestUrl.h"
#include "support/Printers.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace norvan::shop {
namespace {

const QString kKey = QStringLiteral("ck_4f1c2d0b8e7a6950c3b2a1d0e9f8a7b6c5d4e3f2");
const QString kSecret = QStringLiteral("cs_9a8b7c6d5e4f30211f2e3d4c5b6a79881a2b3c4d");

OAuth1Signer fixedSigner(quint32 random = 12345) {
    // The lambdas replace the signer's clock and random draw; random is captured by value so the
    // copy lives on inside the signer.
    return OAuth1Signer(
        kKey, kSecret, [] { return QDateTime::fromSecsSinceEpoch(1700000000); },
        [random] { return random; });
}

// Signature made by the shop itself for this request.
TEST(OAuth1SignerTest, SignsTheQueryParametersNotTheQueryInTheUrl) {
    const RequestUrl url(
        QStringLiteral("http://127.0.0.1:8080/wp-json/wc/v3/orders?status=processing"));
    EXPECT_EQ(fixedSigner().signature("GET", url, "1700000000", "abc123"),
              "AFL4wKOfy8bzRYuGSVi7qnUJ1Pc=");
}

TEST(OAuth1SignerTest, ReadsTheQueryAsTheShopDoes) {
    // "+" is a blank and escapes are decoded before the parameters are encoded again, so the
    // same query written three ways signs alike.
    const OAuth1Signer signer = fixedSigner();
    const auto sign = [&](const char* url) {
        return signer.signature("GET", RequestUrl(QString::fromUtf8(url)), "1700000000", "n");
    };
    // Parameter order, "~" against "%7E", and a blank against "+" must all sign alike.
    EXPECT_EQ(sign("http://h/p?sku=A B&b=~"), sign("http://h/p?b=%7E&sku=A+B"));
    // A bare parameter name and the same name with "=" sign alike. The query's presence and its
    // values do change the signature.
    EXPECT_EQ(sign("http://h/p?flag"), sign("http://h/p?flag="));
    EXPECT_NE(sign("http://h/p?sku=A"), sign("http://h/p"));
    EXPECT_NE(sign("http://h/p?sku=A"), sign("http://h/p?sku=B"));
}

TEST(OAuth1SignerTest, HeaderCarriesTheSortedProtocolParameters) {
    const RequestUrl url(QStringLiteral("http://shop.test/wp-json/wc/v3/orders/727/"));
    // The expected nonce is the MD5 hex of the timestamp text followed by the draw, "1700000000"
    // then "12345".
    const QByteArray nonce =
        QCryptographicHash::hash("170000000012345", QCryptographicHash::Md5).toHex();
    OAuth1Signer signer = fixedSigner();
    // The header carries the signature percent-encoded, with the oauth_ parameters in alphabetical
    // order.
    const QByteArray signature =
        signer.signature("PUT", url, "1700000000", nonce).toPercentEncoding();
    EXPECT_EQ(signer.authorization("PUT", url),
              "OAuth oauth_consumer_key=\"" + kKey.toUtf8() + "\", oauth_nonce=\"" + nonce +
                  "\", oauth_signature=\"" + signature +
                  "\", oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"1700000000\", "
                  "oauth_version=\"1.0\"");
}

// A draw that repeats within the second is drawn again: the shop would refuse the nonce.
TEST(OAuth1SignerTest, NoncesDifferWithinOneSecond) {
    // The first call draws 5. The second draws 5 again within the same second, so it draws once
    // more and gets 7. Its nonce is therefore the MD5 of "17000000007", and next ends at 3.
    const quint32 draws[] = {5, 5, 7};
    qsizetype next = 0;
    OAuth1Signer signer(
        kKey, kSecret, [] { return QDateTime::fromSecsSinceEpoch(1700000000); },
        [&] { return draws[next++]; });
    const RequestUrl url(QStringLiteral("http://shop.test/p"));
    const QByteArray first = signer.authorization("GET", url);
    const QByteArray second = signer.authorization("GET", url);
    EXPECT_NE(first, second);
    EXPECT_NE(
        second.indexOf(QCryptographicHash::hash("17000000007", QCryptographicHash::Md5).toHex()),
        -1);
    EXPECT_EQ(next, 3);
}

TEST(BasicAuthTest, SendsUserAndPasswordInBase64) {
    const RequestUrl url(QStringLiteral("http://shop.test/p"));
    EXPECT_EQ(BasicAuth(kKey, kSecret).authorization("GET", url),
              "Basic " + (kKey + u':' + kSecret).toUtf8().toBase64());
    // An empty password still yields the colon: base64 of "user:".
    EXPECT_EQ(BasicAuth(QStringLiteral("user"), QString()).authorization("GET", url),
              "Basic dXNlcjo=");
    EXPECT_EQ(BasicAuth(QString::fromUtf8("مدیر"), QStringLiteral("p")).authorization("GET", url),
              "Basic " + QString::fromUtf8("مدیر:p").toUtf8().toBase64());
}

TEST(BasicTokenTest, BreaksAfterEvery76thCharacter) {
    const QString user = QStringLiteral("u");
    // 52 bytes encode to 72 characters, under the 76 limit, so no break is added.
    EXPECT_EQ(basicToken(user, QString(50, u'p')),  // 52 bytes
              QString::fromLatin1(QByteArray("u:" + QByteArray(50, 'p')).toBase64()));
    // 57 bytes encode to exactly 76 characters, and a CRLF still follows them, making 78.
    const QString at57 = basicToken(user, QString(55, u'p'));
    EXPECT_EQ(at57.size(), 78);
    EXPECT_TRUE(at57.endsWith(u"\r\n"));
    // 58 bytes encode to 80 characters, with a CRLF after the 76th, making 82.
    const QString at58 = basicToken(user, QString(56, u'p'));
    EXPECT_EQ(at58.size(), 82);
    EXPECT_EQ(at58.mid(76, 2), QStringLiteral("\r\n"));
    EXPECT_EQ(QString(at58).remove(QStringLiteral("\r\n")),
              QString::fromLatin1(QByteArray("u:" + QByteArray(56, 'p')).toBase64()));
}

}  // namespace
}  // namespace norvan::shop
