; The Windows installer: corvale.exe per machine in Program Files\Corvale,
; an optional all-users Startup shortcut that carries the user's words for
; it, an Apps entry, and an uninstaller that takes all of it away again.
;   makensis -DVERSION=1.0.0 -DSTAGE=DIR -DICON=FILE -DOUTFILE=FILE corvale.nsi
; STAGE holds corvale.exe, LICENSE.txt and README.txt.
; The words come from the page's box or, silent or not, from the command
; line: setup.exe /S /WORDS=corners lag 250 (up to the next /option).

!macro REQUIRE name
  !ifndef ${name}
    !error "give ${name} with -D${name}=..."
  !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE STAGE
!insertmacro REQUIRE ICON
!insertmacro REQUIRE OUTFILE

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include Win\COM.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvale"
!define SHORTCUT "$SMSTARTUP\Corvale.lnk"

Name "Corvale"
OutFile "${OUTFILE}"
; Per machine: a per-user folder would put the user's name into the path,
; and corvale.exe reads its path for settings words.
InstallDir "$PROGRAMFILES64\Corvale"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestSupportedOS all
; Sharp on high-DPI screens instead of stretched by Windows.
ManifestDPIAware true
BrandingText "Corvale ${VERSION}"
AutoCloseWindow true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Corvale"
VIAddVersionKey /LANG=1033 "CompanyName" "The Corvale authors"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) The Corvale authors, MIT licence"
VIAddVersionKey /LANG=1033 "FileDescription" "Corvale ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

Var StartAtLogon
Var StartAtLogonBox
Var Words          ; what the shortcut's arguments are to be
Var ShortcutWords  ; what they are in the shortcut already there
Var WordsBox

Page custom ChoicePage ChoicePageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Sends the copies this setup may end the close request (taskkill /pid
; without /f), or with "/f " on the stack's top ends them by force: each
; corvale.exe of this session that runs the install folder's corvale.exe.
; taskkill /im would reach every corvale.exe on the machine, in other
; users' sessions too, and any other program of that name. $0 gets how
; many it found. The process is held open while taskkill runs, so its id
; cannot pass to another process meanwhile.
!macro DEFINE_SIGNAL_COPIES prefix
Function ${prefix}SignalCopies
  Exch $R0  ; "/f " or ""
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
  StrCpy $0 0
  System::Call 'kernel32::GetCurrentProcessId()i.R1'
  System::Call 'kernel32::ProcessIdToSessionId(iR1, *i.R2)i'
  ; TH32CS_SNAPPROCESS
  System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0)p.R3'
  ${If} $R3 <> -1
    ; PROCESSENTRY32W as the 64-bit Windows lays it out: 568 bytes, the
    ; process id at 8, the file name at 44.
    System::Call '*(i 568, i, i, i, l, i, i, i, i, i, &w260, i)p.R4'
    System::Call 'kernel32::Process32FirstW(pR3, pR4)i.R5'
    ${DoWhile} $R5 <> 0
      System::Call '*$R4(i, i, i.R6, i, l, i, i, i, i, i, &w260.R7)'
      StrCpy $R8 ""
      ${If} $R7 == "corvale.exe"
        System::Call 'kernel32::ProcessIdToSessionId(iR6, *i.R8)i.R5'
        ${If} $R5 == 0
          StrCpy $R8 ""
        ${EndIf}
      ${EndIf}
      ${If} $R8 != ""
      ${AndIf} $R8 == $R2
        ; PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, iR6)p.R8'
        ${If} $R8 <> 0
          StrCpy $R9 ""
          System::Call 'kernel32::QueryFullProcessImageNameW(pR8, i 0, w.R9, *i ${NSIS_MAX_STRLEN})i'
          ${If} $R9 == "$INSTDIR\corvale.exe"
            nsExec::Exec '"$SYSDIR\taskkill.exe" $R0/pid $R6'
            Pop $R5
            IntOp $0 $0 + 1
          ${EndIf}
          System::Call 'kernel32::CloseHandle(pR8)'
        ${EndIf}
      ${EndIf}
      System::Call 'kernel32::Process32NextW(pR3, pR4)i.R5'
    ${Loop}
    System::Free $R4
    System::Call 'kernel32::CloseHandle(pR3)'
  ${EndIf}
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
!macroend
!insertmacro DEFINE_SIGNAL_COPIES ""
!insertmacro DEFINE_SIGNAL_COPIES "un."

; Ends the running copies SignalCopies finds: the close request every
; quarter second, and force once one still runs after about 5 s. Gives up
; after about 10 s.
!macro DEFINE_STOP_RUNNING_COPY prefix
Function ${prefix}StopRunningCopy
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    ${If} $1 == 20
      Push "/f "
      Call ${prefix}SignalCopies
    ${EndIf}
    Push ""
    Call ${prefix}SignalCopies
    ${If} $0 == 0
    ${OrIf} $1 >= 40
      ${Break}
    ${EndIf}
    IntOp $1 $1 + 1
    Sleep 250
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_STOP_RUNNING_COPY ""
!insertmacro DEFINE_STOP_RUNNING_COPY "un."

; The words keep printable ASCII only, without the double quote (which
; would end the arguments when the shortcut runs) and the percent sign
; (Windows expands %NAME% in them): nothing can reach beyond the shortcut's
; arguments. The settings reader ignores every other character anyway.
!define WORD_CHARS "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !#$$&'()*+,-./:;<=>?@[\]^_`{|}~"

; Replaces the text on top of the stack with its allowed characters, with
; no spaces at either end.
Function CleanWords
  Exch $0
  Push $1  ; the clean text
  Push $2  ; where in the text
  Push $3  ; its character there
  Push $4  ; where in WORD_CHARS
  Push $5  ; the character there
  StrCpy $1 ""
  StrCpy $2 0
  ${Do}
    StrCpy $3 $0 1 $2
    ${IfThen} $3 == "" ${|} ${ExitDo} ${|}
    StrCpy $4 0
    ${Do}
      StrCpy $5 "${WORD_CHARS}" 1 $4
      ${IfThen} $5 == "" ${|} ${ExitDo} ${|}
      ${If} $5 S== $3
        StrCpy $1 "$1$3"
        ${ExitDo}
      ${EndIf}
      IntOp $4 $4 + 1
    ${Loop}
    IntOp $2 $2 + 1
  ${Loop}
  ${Do}
    StrCpy $3 $1 1
    ${IfThen} $3 != " " ${|} ${ExitDo} ${|}
    StrCpy $1 $1 "" 1
  ${Loop}
  ${Do}
    StrCpy $3 $1 1 -1
    ${IfThen} $3 != " " ${|} ${ExitDo} ${|}
    StrCpy $1 $1 -1
  ${Loop}
  StrCpy $0 $1
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Opens the existing shortcut as a shell link: $1 the link, $2 its file
; (both 0 when it cannot be opened). MODE is STGM_READ or STGM_READWRITE.
!macro OPEN_SHORTCUT MODE
  StrCpy $2 0
  !insertmacro ComHlpr_CreateInProcInstance ${CLSID_ShellLink} ${IID_IShellLink} r1 ""
  ${If} $1 P<> 0
    ${IUnknown::QueryInterface} $1 '("${IID_IPersistFile}",.r2)'
    ${If} $2 P<> 0
      ${IPersistFile::Load} $2 '("${SHORTCUT}",${MODE}).r3'
      ${If} $3 <> 0
        ${IUnknown::Release} $2 ""
        StrCpy $2 0
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

!macro CLOSE_SHORTCUT
  ${If} $2 P<> 0
    ${IUnknown::Release} $2 ""
  ${EndIf}
  ${If} $1 P<> 0
    ${IUnknown::Release} $1 ""
  ${EndIf}
!macroend

; The arguments of the shortcut already there into $ShortcutWords. It runs
; before the page, on a thread where nothing has started COM yet.
Function ReadShortcutWords
  StrCpy $ShortcutWords ""
  System::Call 'ole32::CoInitialize(p 0)i.r5'
  !insertmacro OPEN_SHORTCUT ${STGM_READ}
  ${If} $2 P<> 0
    ${IShellLink::GetArguments} $1 '(.r4,${NSIS_MAX_STRLEN}).r3'
    ${IfThen} $3 = 0 ${|} StrCpy $ShortcutWords $4 ${|}
  ${EndIf}
  !insertmacro CLOSE_SHORTCUT
  ${If} $5 >= 0
    System::Call 'ole32::CoUninitialize()'
  ${EndIf}
FunctionEnd

; $Words into the shortcut already there, as its arguments: whatever else
; the user changed in it (where it starts, how, its icon) stays.
Function WriteShortcutWords
  StrCpy $0 1
  !insertmacro OPEN_SHORTCUT ${STGM_READWRITE}
  ${If} $2 P<> 0
    ${IShellLink::SetArguments} $1 '("$Words").r3'
    ${If} $3 = 0
      ${IPersistFile::Save} $2 '("${SHORTCUT}",1).r0'
    ${EndIf}
  ${EndIf}
  !insertmacro CLOSE_SHORTCUT
  ${If} $0 <> 0
    SetErrorLevel 2
    MessageBox MB_OK|MB_ICONEXCLAMATION "Setup could not write the words into the shortcut ${SHORTCUT}: it starts Corvale as before." /SD IDOK
  ${EndIf}
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Corvale needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
  ; Ticked, unless an earlier install is there without the shortcut: a
  ; user who removed it keeps it removed.
  StrCpy $StartAtLogon ${BST_CHECKED}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIfNot} ${FileExists} "${SHORTCUT}"
    StrCpy $StartAtLogon ${BST_UNCHECKED}
  ${EndIf}
  ; The words: those in the shortcut already there, unless the command
  ; line gives others (/WORDS= alone clears them).
  ${If} ${FileExists} "${SHORTCUT}"
    Call ReadShortcutWords
  ${EndIf}
  StrCpy $Words $ShortcutWords
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/WORDS=" $1
  ${IfNot} ${Errors}
    Push $1
    Call CleanWords
    Pop $Words
  ${EndIf}
FunctionEnd

Function ChoicePage
  !insertmacro MUI_HEADER_TEXT "Corvale ${VERSION}" "Carries the mouse cursor across the edges and corners of your monitors."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 36u "Corvale goes into $INSTDIR and starts when you click Install. It has no window and no icon: you will see nothing, only a cursor that no longer sticks where monitors meet."
  Pop $0
  ${NSD_CreateCheckbox} 0 38u 100% 12u "&Start Corvale at log-on"
  Pop $StartAtLogonBox
  ${NSD_SetState} $StartAtLogonBox $StartAtLogon
  ${NSD_OnClick} $StartAtLogonBox WordsFollowTheBox
  ${NSD_CreateLabel} 12u 53u -12u 10u "&Words for it, if any (for example: corners lag 250):"
  Pop $0
  ${NSD_CreateText} 12u 64u -12u 12u "$Words"
  Pop $WordsBox
  ; The example, grey in the empty box (EM_SETCUEBANNER), also while it has the focus.
  SendMessage $WordsBox 0x1501 1 "STR:corners lag 250"
  ${NSD_CreateLabel} 12u 80u -12u 28u "They go into a shortcut named Corvale in the Startup folder of all users, after the program in its Target box. Empty: the defaults."
  Pop $0
  Call WordsFollowTheBox
  ${NSD_CreateLabel} 0 114u 100% 24u "Corvale is free software under the MIT licence (LICENSE.txt in its folder). Settings > Apps (Programs and Features before Windows 10) removes it."
  Pop $0
  nsDialogs::Show
FunctionEnd

; The words go only into the shortcut: without it there is nowhere to keep them.
Function WordsFollowTheBox
  ${NSD_GetState} $StartAtLogonBox $0
  ${If} $0 == ${BST_CHECKED}
    EnableWindow $WordsBox 1
  ${Else}
    EnableWindow $WordsBox 0
  ${EndIf}
FunctionEnd

Function ChoicePageLeave
  ${NSD_GetState} $StartAtLogonBox $StartAtLogon
  ; Text left as it was stays as it was, even characters the box would not
  ; have taken: the user put them into the shortcut.
  ${NSD_GetText} $WordsBox $0
  ${If} $0 S!= $Words
    Push $0
    Call CleanWords
    Pop $Words
  ${EndIf}
FunctionEnd

; 1 on the stack when the taskbar is Explorer's: any program can make a
; window of class Shell_TrayWnd, so its process must run Windows' own
; explorer.exe (the Windows folder's, or the system folder's, where Wine
; keeps it); else 0.
Function ExplorerRuns
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 0
  FindWindow $0 "Shell_TrayWnd"
  ${If} $0 != 0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)i'
    ; PROCESS_QUERY_LIMITED_INFORMATION
    System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1)p.r2'
    ${If} $2 <> 0
      StrCpy $1 ""
      System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r1, *i ${NSIS_MAX_STRLEN})i'
      System::Call 'kernel32::CloseHandle(p r2)'
      ${If} $1 == "$WINDIR\explorer.exe"
      ${OrIf} $1 == "$SYSDIR\explorer.exe"
        StrCpy $3 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Opens the file under the stack's top string through the logged-on
; user's own shell: explorer.exe given a file hands it to the Explorer that
; already runs for the user, which starts it with the user's normal rights.
; Started by this elevated installer itself, Corvale would run as
; administrator until log-off, and no copy the user starts could replace
; it. With no Explorer running (another shell, or no desktop), a new
; explorer.exe would be elevated too: then nothing is started, and the
; top string, what happens instead, is said.
Function StartThroughUsersShell
  Exch $1  ; what happens instead
  Exch
  Exch $0  ; the file
  Push $2
  Call ExplorerRuns
  Pop $2
  ${If} $2 == 1
  ${AndIf} ${FileExists} "$WINDIR\explorer.exe"
    ClearErrors
    Exec '"$WINDIR\explorer.exe" "$0"'
  ${Else}
    SetErrors
  ${EndIf}
  ${If} ${Errors}
    DetailPrint "Corvale was not started now: Windows Explorer does not run. $1"
    MessageBox MB_OK|MB_ICONINFORMATION "Setup did not start Corvale now: it starts it only through Windows Explorer, with your own rights, and Explorer does not run. $1" /SD IDOK
  ${EndIf}
  Pop $2
  Pop $0
  Pop $1
FunctionEnd

Section "Corvale"
  SetRegView 64
  SetShellVarContext all
  ; A running copy holds corvale.exe open: end it before replacing it.
  Call StopRunningCopy
  SetOutPath "$INSTDIR"
  File "${STAGE}\corvale.exe"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Corvale"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Corvale authors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvale.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" 256

  ; An existing shortcut stays as the user left it, but for new words.
  ${If} $StartAtLogon == ${BST_CHECKED}
    ${If} ${FileExists} "${SHORTCUT}"
      ${If} $Words S!= $ShortcutWords
        Call WriteShortcutWords
      ${EndIf}
    ${Else}
      CreateShortCut "${SHORTCUT}" "$INSTDIR\corvale.exe" "$Words" "$INSTDIR\corvale.exe" 0
    ${EndIf}
    ; Started through the shortcut, so it runs with the words it will
    ; have at the next log-on.
    Push "${SHORTCUT}"
    Push "Corvale starts at your next log-on."
    Call StartThroughUsersShell
  ${Else}
    Delete "${SHORTCUT}"
    Push "$INSTDIR\corvale.exe"
    Push "Start it from $INSTDIR\corvale.exe."
    Call StartThroughUsersShell
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Call un.StopRunningCopy
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\corvale.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: nothing the user put there is removed.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
