// File types to associate with installed programs.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "package/entries.h"
#include "package/volumes.h"

namespace package {

struct TFileTypeAction {
    std::string Verb;  // as stored
    uint16_t ProgramFile = NoFile;
    std::string Arguments;
    // Taken over from a previous installation's log.
    bool PreviouslyRegistered = false;
    bool OnlyPrevious = false;  // the package no longer has this action
    std::string PreviousCommand;
    std::string PreviousLines;
};

struct TFileType {
    bool Register = false;
    std::string Description;
    std::string Extension;  // with its leading "."
    uint16_t IconFile = NoFile;
    uint8_t IconIndex = 0;
    // Keyed by the lower-cased verb, in package order.
    std::vector<std::pair<std::string, TFileTypeAction>> Actions;
    // Taken over from a previous installation's log.
    bool PreviouslyRegistered = false;
    bool OnlyPrevious = false;  // the package no longer has this type
    std::string PreviousDescription;
    std::string PreviousIcon;
    std::string PreviousLines;
};

// Extension + " -> " + Description, then " (" + lower-cased verbs + ")".
std::string FileTypeDisplayText(const TFileType& type);

// Records back to back until the block is used up; EDamagedPackage when one
// is cut short.
std::vector<TFileType> DecodeFileTypes(const std::string& block);
std::string EncodeFileTypes(const std::vector<TFileType>& types);

// Each type under its display text, in package order.
using FileTypeList = std::vector<std::pair<std::string, TFileType>>;

void ReadFileTypes(Package& package, FileTypeList& fileTypes);

}  // namespace package
