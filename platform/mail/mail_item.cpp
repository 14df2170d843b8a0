/*
 * Composes a MIME message with GMime and either hands it to the sendmail program or returns it as
 * a draft. GMime is loaded when the first of its functions is looked up, so each call into it or
 * GLib has to go through the GMIME macro. Compose adds recipients, subject and content in turn,
 * and an error in any of them throws before anything is sent. Objects created on the way are held
 * by Own, which gives back their reference.
 */
#include "platform/mail/mail_item.h"

#include <dlfcn.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/process.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

// A function of GMime or GLib. Linking them would add 4 ms to every conversion, and few conversions mail.
#define GMIME(function) reinterpret_cast<decltype(&(function))>(FindFunction(#function))

namespace norvex {
namespace {

constexpr std::chrono::minutes kSendLimit{5};

struct MediaType {
  const char* extension;
  const char* type;
  const char* subtype;
};

constexpr std::array<MediaType, 8> kMediaTypes{{
    {"pdf", "application", "pdf"},
    {"htm", "text", "html"},
    {"html", "text", "html"},
    {"xml", "application", "xml"},
    {"rtf", "application", "rtf"},
    {"bmp", "image", "bmp"},
    {"docx", "application", "vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xlsx", "application", "vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
}};

void* LoadGMime() {
  void* library = dlopen("libgmime-3.0.so.0", RTLD_LAZY);
  if (!library) throw Error("cannot compose a mail: {}", dlerror());
  // GMime must be initialized before any other use. The macro cannot serve here: it would enter
  // FindFunction again while its static `library` is still being initialized.
  reinterpret_cast<decltype(&g_mime_init)>(dlsym(library, "g_mime_init"))();
  return library;
}

void* FindFunction(const char* name) {
  // Loaded once. When loading throws, the static stays uninitialized and the next call tries
  // again. GLib's functions are found through the same handle, as dlsym also searches a library's
  // dependencies.
  static void* const library = LoadGMime();
  void* function = dlsym(library, name);
  if (!function) throw Error("cannot compose a mail: GMime has no {}", name);
  return function;
}

template <typename T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

// Takes over the caller's reference, so it is only for objects that the caller owns, not for those
// that GMime merely lends. Null is allowed and is not released.
template <typename T>
Owned<T> Own(T* object) {
  return {object, GMIME(g_object_unref)};
}

// Valid only for types derived from GMimeObject, whose structures begin with it; nothing checks
// this at run time.
template <typename T>
GMimeObject* AsObject(const Owned<T>& object) {
  return reinterpret_cast<GMimeObject*>(object.get());
}

// A separator within quotes belongs to a name: "Doe, Jane" <jane@example.org>.
std::vector<std::string> SplitAddresses(std::string_view list) {
  // Begins with one empty entry so that `back()` is valid. Entries left blank by doubled or
  // trailing separators are dropped at the end.
  std::vector<std::string> addresses(1);
  bool quoted = false;
  for (const char c : list) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ';' || c == ',')) {
      addresses.emplace_back();
    } else {
      addresses.back() += c;
    }
  }
  std::erase_if(addresses, IsBlank);
  return addresses;
}

std::string OnOneLine(std::string_view text) {
  std::string line(text);
  // A line break within a header value would end that header. The character is taken as unsigned,
  // since the bytes of UTF-8 letters could otherwise be negative and be replaced as well.
  std::ranges::replace_if(
      line, [](unsigned char c) { return c < ' '; }, ' ');
  return line;
}

void AddRecipients(GMimeMessage* message, GMimeAddressType type, std::string_view list) {
  for (const auto& entry : SplitAddresses(list)) {
    const std::string address(Trim(entry, kWhiteSpace));
    const auto parsed = Own(GMIME(internet_address_list_parse)(nullptr, address.c_str()));
    // An address with a control character is refused rather than altered; the error shows it on
    // one line. A blank list never gets here and adds nobody.
    if (!parsed || address != OnOneLine(address))
      throw Error("\"{}\" is not a mail address", OnOneLine(address));
    // The message owns the list that it returns, so that one is not wrapped in Own.
    GMIME(internet_address_list_append)(GMIME(g_mime_message_get_addresses)(message, type), parsed.get());
  }
}

// Base64 even for text: it keeps long lines and every kind of line break as they are.
Owned<GMimePart> NewPart(const MediaType& media, std::string_view bytes) {
  auto part = Own(GMIME(g_mime_part_new_with_type)(media.type, media.subtype));
  const auto stream = Own(GMIME(g_mime_stream_mem_new_with_buffer)(bytes.data(), bytes.size()));
  // DEFAULT says that the bytes in the stream are not encoded yet; the part's own encoding, set
  // below, is applied when the message is written.
  const auto content =
      Own(GMIME(g_mime_data_wrapper_new_with_stream)(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  GMIME(g_mime_part_set_content)(part.get(), content.get());
  GMIME(g_mime_part_set_content_encoding)(part.get(), GMIME_CONTENT_ENCODING_BASE64);
  return part;
}

Owned<GMimePart> NewBody(const std::string& html) {
  // An empty body goes out as plain text. The bytes are labelled as UTF-8 without conversion, so
  // the caller must supply them so.
  auto part = NewPart({.type = "text", .subtype = html.empty() ? "plain" : "html"}, html);
  GMIME(g_mime_object_set_content_type_parameter)(AsObject(part), "charset", "utf-8");
  return part;
}

MediaType MediaTypeOf(std::string_view path) {
  for (const auto& media : kMediaTypes)
    if (EqualsIgnoringCase(ExtensionOf(path), media.extension)) return media;
  return {.type = "application", .subtype = "octet-stream"};
}

Owned<GMimePart> NewAttachment(const std::string& path) {
  auto part = NewPart(MediaTypeOf(path), ReadFile(path));
  GMIME(g_mime_part_set_filename)(part.get(), OnOneLine(FileNameOf(path)).c_str());
  return part;
}

void SetContent(GMimeMessage* message, const MailItem& mail) {
  const auto body = NewBody(mail.htmlBody);
  // Without attachments the body is itself the content; otherwise it comes first in a multipart,
  // which holds its own references to the parts.
  if (mail.attachments.empty()) return GMIME(g_mime_message_set_mime_part)(message, AsObject(body));
  const auto parts = Own(GMIME(g_mime_multipart_new)());
  GMIME(g_mime_multipart_add)(parts.get(), AsObject(body));
  for (const auto& path : mail.attachments)
    GMIME(g_mime_multipart_add)(parts.get(), AsObject(NewAttachment(path)));
  GMIME(g_mime_message_set_mime_part)(message, AsObject(parts));
}

std::string Compose(const MailItem& mail) {
  const auto message = Own(GMIME(g_mime_message_new)(TRUE));
  AddRecipients(message.get(), GMIME_ADDRESS_TYPE_TO, mail.to);
  AddRecipients(message.get(), GMIME_ADDRESS_TYPE_CC, mail.cc);
  GMIME(g_mime_message_set_subject)(message.get(), OnOneLine(mail.subject).c_str(), "utf-8");
  SetContent(message.get(), mail);
  char* text = GMIME(g_mime_object_to_string)(AsObject(message), nullptr);
  // GLib allocated the text, so g_free must release it. That happens after the return value has
  // been built from it.
  const Finally release([text, free = GMIME(g_free)] { free(text); });
  return text;
}

}  // namespace

// The option -i keeps a line with a lone dot from ending the message.
void SendThroughSendmail(const MailItem& mail) {
  const auto sendmail = FindProgram("sendmail");
  if (!sendmail) throw Error("cannot send the mail: no sendmail program is installed");
  // The recipients are read from the message, so that none can pass for an option.
  RunToEnd({*sendmail, "-t", "-i"}, Compose(mail), kSendLimit);
}

std::string ComposeDraft(const MailItem& mail) {
  // The composed text begins with its headers, so a line put in front becomes one of them.
  return "X-Unsent: 1\n" + Compose(mail);
}

}  // namespace norvex
