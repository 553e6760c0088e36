#include "morvanedoc/EpubPackage.h"

#include <functional>

#include "morvanedoc/Ascii.h"

namespace morvanedoc {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" and the like become the bytes they stand for; a '%' that starts no
// escape stands for itself.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// "a/./b/../c" -> "a/c"; ".." at the top stays at the top.
std::string Normalise(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string_view part : parts) {
    if (!out.empty()) out.push_back('/');
    out.append(part);
  }
  return out;
}

// Every element of the tree, in document order.
void Walk(const XmlElement& element, const std::function<void(const XmlElement&)>& visit) {
  visit(element);
  for (const XmlElement& child : element.children) Walk(child, visit);
}

const XmlElement* ChildNamed(const XmlElement& element, std::string_view localName) {
  for (const XmlElement& child : element.children)
    if (LocalName(child.name) == localName) return &child;
  return nullptr;
}

bool HasWord(std::string_view words, std::string_view word) {
  return (" " + CollapseSpace(words) + " ").find(" " + std::string(word) + " ") !=
         std::string::npos;
}

bool IsPage(std::string_view mediaType) {
  return mediaType == "application/xhtml+xml" || mediaType == "text/html";
}

}  // namespace

const std::string* AttributeOf(const XmlElement& element, std::string_view localName) {
  for (const auto& [name, value] : element.attributes)
    if (LocalName(name) == localName) return &value;
  return nullptr;
}

std::string CollapseSpace(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (IsXmlSpace(c)) {
      space = !out.empty();
    } else {
      if (space) out.push_back(' ');
      space = false;
      out.push_back(c);
    }
  }
  return out;
}

std::string ResolveHref(std::string_view base, std::string_view href, std::string& fragment) {
  fragment.clear();
  const std::size_t hash = href.find('#');
  if (hash != std::string_view::npos) {
    fragment = Unescape(href.substr(hash + 1));
    href = href.substr(0, hash);
  }
  href = href.substr(0, href.find('?'));
  const std::size_t colon = href.find(':');
  if (colon != std::string_view::npos && href.find('/') > colon) return "";  // "http:" and the like
  if (href.empty()) return std::string(base);  // "#fragment" alone: the same file
  if (href[0] == '/') return Normalise(Unescape(href));
  const std::size_t slash = base.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view{} : base.substr(0, slash + 1);
  return Normalise(std::string(folder) + Unescape(href));
}

bool ReadContainer(std::string_view xml, std::string& packagePath, std::string& error) {
  XmlElement root;
  if (!ParseXml(xml, root, error)) {
    error = "META-INF/container.xml: " + error;
    return false;
  }
  packagePath.clear();
  Walk(root, [&](const XmlElement& element) {
    const std::string* path = AttributeOf(element, "full-path");
    if (!packagePath.empty() || LocalName(element.name) != "rootfile" || !path) return;
    const std::string* type = AttributeOf(element, "media-type");
    if (!type || *type == "application/oebps-package+xml") packagePath = Normalise(*path);
  });
  if (packagePath.empty()) error = "META-INF/container.xml names no package document";
  return !packagePath.empty();
}

bool ReadPackage(std::string_view xml, std::string_view packagePath, EpubPackage& package,
                 std::string& error) {
  package = EpubPackage{};
  XmlElement root;
  if (!ParseXml(xml, root, error)) {
    error = std::string(packagePath) + ": " + error;
    return false;
  }
  const XmlElement* metadata = ChildNamed(root, "metadata");
  const XmlElement* manifest = ChildNamed(root, "manifest");
  const XmlElement* spine = ChildNamed(root, "spine");
  if (LocalName(root.name) != "package" || !manifest || !spine) {
    error = std::string(packagePath) + " is not a package document";
    return false;
  }
  if (metadata) {
    if (const XmlElement* title = ChildNamed(*metadata, "title"))
      package.title = CollapseSpace(title->text);
  }
  std::string fragment;
  for (const XmlElement& element : manifest->children) {
    const std::string* id = AttributeOf(element, "id");
    const std::string* href = AttributeOf(element, "href");
    if (LocalName(element.name) != "item" || !id || !href) continue;
    EpubItem item{*id, ResolveHref(packagePath, *href, fragment), "", ""};
    if (const std::string* type = AttributeOf(element, "media-type")) item.mediaType = *type;
    if (const std::string* properties = AttributeOf(element, "properties"))
      item.properties = *properties;
    if (package.navPath.empty() && HasWord(item.properties, "nav")) package.navPath = item.path;
    if (package.ncxPath.empty() && item.mediaType == "application/x-dtbncx+xml")
      package.ncxPath = item.path;
    package.manifest.push_back(std::move(item));
  }
  auto itemById = [&](std::string_view id) -> const EpubItem* {
    for (const EpubItem& item : package.manifest)
      if (item.id == id) return &item;
    return nullptr;
  };
  if (const std::string* toc = AttributeOf(*spine, "toc"))
    if (const EpubItem* ncx = itemById(*toc)) package.ncxPath = ncx->path;
  std::vector<const EpubItem*> linear;
  std::vector<const EpubItem*> nonLinear;
  for (const XmlElement& element : spine->children) {
    const std::string* idref = AttributeOf(element, "idref");
    if (LocalName(element.name) != "itemref" || !idref) continue;
    const EpubItem* item = itemById(*idref);
    if (!item) {
      error = "the book's spine names \"" + *idref + "\", which its manifest lacks";
      return false;
    }
    const std::string* isLinear = AttributeOf(element, "linear");
    (isLinear && *isLinear == "no" ? nonLinear : linear).push_back(item);
  }
  linear.insert(linear.end(), nonLinear.begin(), nonLinear.end());
  for (const EpubItem* item : linear) {
    package.spine.push_back(item->path);
    package.spineIsText.push_back(IsPage(item->mediaType));
  }
  return true;
}

std::vector<std::string> EncryptedPaths(std::string_view xml) {
  std::vector<std::string> paths;
  XmlElement root;
  std::string error;
  if (!ParseXml(xml, root, error)) return paths;
  std::string fragment;
  Walk(root, [&](const XmlElement& element) {
    const std::string* uri = AttributeOf(element, "URI");
    if (LocalName(element.name) == "CipherReference" && uri)
      paths.push_back(ResolveHref("", *uri, fragment));
  });
  return paths;
}

}  // namespace morvanedoc
