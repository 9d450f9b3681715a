; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer (NSIS 3, Debian's nsis): for the user alone, without administrator
; rights, into %LOCALAPPDATA%\Programs\Velmarin; a Start-menu entry; the session files
; (*.velmarin) opened by the window; an uninstaller that removes all of it and the program's
; settings. scripts/windows/package.sh passes VERSION, SOURCE (the folder the programs run
; from), ICON, FILES and UNFILES (include files that install and remove exactly the folder's
; files and folders) and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

Name "Velmarin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmarin"
InstallDirRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmarin" "InstallLocation"
BrandingText "Velmarin ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "Velmarin"
VIAddVersionKey /LANG=1031 "FileDescription" "Velmarin ${VERSION} installieren"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "2026 The Velmarin developers, GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\velmarin.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmarin"
!define SHCNE_ASSOCCHANGED 0x08000000

Section "Velmarin"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\Velmarin entfernen.exe"
    CreateShortCut "$SMPROGRAMS\Velmarin.lnk" "$INSTDIR\velmarin.exe" "" "$INSTDIR\velmarin.exe" 0

    ; The session files, opened by the window.
    WriteRegStr HKCU "Software\Classes\.velmarin" "" "Velmarin.Sitzung"
    WriteRegStr HKCU "Software\Classes\Velmarin.Sitzung" "" "Velmarin-Sitzung"
    WriteRegStr HKCU "Software\Classes\Velmarin.Sitzung\DefaultIcon" "" "$INSTDIR\velmarin.exe,0"
    WriteRegStr HKCU "Software\Classes\Velmarin.Sitzung\shell\open\command" "" '"$INSTDIR\velmarin.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    ; Apps & features.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmarin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Velmarin developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmarin.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Velmarin entfernen.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Velmarin entfernen.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Exactly the files and folders the installer wrote, deepest first: nothing else a user
    ; keeps in the folder is touched.
    !include "${UNFILES}"
    Delete "$INSTDIR\Velmarin entfernen.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Velmarin.lnk"
    DeleteRegKey HKCU "Software\Classes\Velmarin.Sitzung"
    ReadRegStr $0 HKCU "Software\Classes\.velmarin" ""
    StrCmp $0 "Velmarin.Sitzung" 0 +2
        DeleteRegKey HKCU "Software\Classes\.velmarin"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
    DeleteRegKey HKCU "Software\Velmarin"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; What the installer had to make on a bare system goes too, where nothing else is in it.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    DeleteRegKey /ifempty HKCU "Software\Classes"
SectionEnd
