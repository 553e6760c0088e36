#include "morvanedoc/Run.h"

#include <exception>

#include "morvanedoc/CommandLine.h"
#include "morvanedoc/ControlFile.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/PalmDoc.h"

namespace morvanedoc {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

int ConvertDocument(const ControlFile& job, Io& io) {
  std::string source;
  if (const IoError error = io.ReadFile(job.sourcePath, source); error != IoError::kNone) {
    io.ReportError("cannot read the source " + Quoted(job.sourcePath) + ": " + Describe(error));
    return kExitBadSource;
  }
  std::vector<std::uint8_t> database;
  try {
    database = BuildPalmDocDatabase(job.title, DocumentText(job.sourcePath, source), io.PalmTime());
  } catch (const std::exception& e) {
    io.ReportError(Quoted(job.sourcePath) + ": " + e.what());
    return kExitTooLong;
  }
  if (const IoError error = WriteAtomically(io, job.destinationPath, database); error != IoError::kNone) {
    io.ReportError("cannot write " + Quoted(job.destinationPath) + ": " + Describe(error));
    return kExitNotWritten;
  }
  return kExitOk;
}

int ConvertControlFile(const std::string& path, Io& io) {
  std::string bytes;
  if (const IoError error = io.ReadFile(path, bytes); error != IoError::kNone) {
    io.ReportError("cannot read the control file " + Quoted(path) + ": " + Describe(error));
    return kExitBadControlFile;
  }
  ControlFile job;
  std::string error;
  if (!ParseControlFile(bytes, job, error)) {
    io.ReportError("control file " + Quoted(path) + ": " + error);
    return kExitBadControlFile;
  }
  return ConvertDocument(job, io);
}

}  // namespace

int RunConverter(const std::vector<std::string>& args, Io& io) {
  const std::vector<std::string> controlFiles = ControlFileArguments(args);
  if (controlFiles.empty()) {
    io.ReportError("no control file: usage MorvaneDoc.exe -x <control file>");
    return kExitBadArguments;
  }
  int result = kExitOk;
  for (const std::string& path : controlFiles) {
    const int code = ConvertControlFile(path, io);
    if (result == kExitOk) result = code;
  }
  return result;
}

IoError WriteAtomically(Io& io, const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temporary = path + "." + std::to_string(io.RunId()) + ".tmp";
  IoError error = io.WriteFile(temporary, bytes);
  if (error == IoError::kNone) error = io.MoveReplacing(temporary, path);
  if (error != IoError::kNone) io.RemoveFile(temporary);
  return error;
}

std::string Describe(IoError error) {
  switch (error) {
    case IoError::kNone: return "no error";
    case IoError::kNotFound: return "the file does not exist";
    case IoError::kFolderMissing: return "the folder does not exist";
    case IoError::kAccessDenied: return "access is denied";
    case IoError::kDiskFull: return "the disk is full";
    case IoError::kTooLarge: return "the file is too large";
    case IoError::kOther: break;
  }
  return "the system reported an error";
}

}  // namespace morvanedoc
