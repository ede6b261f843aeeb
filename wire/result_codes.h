// The result codes of the probes and the label of the result line that carries them.
#pragma once

enum ResultCode : int {
  kResultOk = 0,
  kNoGreeting = 90000,  // also: no "HTTP/" reply line, or the POST head could not be sent
  kAuthRefused = 90001,
  kUserRefused = 90002,
  kPasswordRefused = 90003,
  kCloseNotAcknowledged = 90004,
  kStatusNot200 = 90005,
  kHeloRefused = 90100,
  kMailFromRefused = 90101,
  kRcptToRefused = 90102,
  kDataRefused = 90103,
  kMessageRefused = 90104,
  kMessageFileMissing = 90105,
  kUidlNotEnded = 90200,
  kRetrRefused = 90201,
};

/// "回傳錯誤: " in Big5, whatever the system's code page: the ten bytes that precede the
/// result code on the result line.
inline constexpr char kResultLabel[] = "\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E\x3A\x20";
inline constexpr int kResultLabelLength = 10;
