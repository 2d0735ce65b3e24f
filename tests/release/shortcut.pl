#!/usr/bin/perl
# A Windows shortcut (.lnk), read and changed straight from the shell link
# format, so the tests need no Windows tool:
#   shortcut.pl FILE                  prints target=, working_dir=,
#                                     arguments= and icon=, one a line
#   shortcut.pl FILE arguments WORDS  sets the Arguments field, as a user
#                                     does in the shortcut's Target box
use strict;
use warnings;

my ($path, $set, $words) = @ARGV;
open(my $in, '<:raw', $path) or die "shortcut: cannot open $path: $!\n";
my $lnk = do { local $/; <$in> };
close($in);
die "shortcut: $path is not a shell link\n" if length($lnk) < 76 || unpack('V', $lnk) != 0x4C;

my $flags = unpack('V', substr($lnk, 20, 4));
my $unicode = $flags & 0x80;
my $at = 76;
my %field;
$at += 2 + unpack('v', substr($lnk, $at, 2)) if $flags & 0x01;    # target's item list
if ($flags & 0x02) {                                                # link info
    my ($size, $header) = unpack('V V', substr($lnk, $at, 8));
    my $info = substr($lnk, $at, $size);
    if ($header >= 0x24) {
        (my $base = substr($info, unpack('V', substr($info, 28, 4)))) =~ s/^((?:..)*?)\0\0.*/$1/s;
        $field{target} = pack('U*', unpack('v*', $base));
    } else {
        ($field{target} = substr($info, unpack('V', substr($info, 16, 4)))) =~ s/\0.*//s;
    }
    $at += $size;
}
# The strings that follow, in their fixed order, each a count and text.
for my $name (['name', 0x04], ['relative_path', 0x08], ['working_dir', 0x10],
              ['arguments', 0x20], ['icon', 0x40]) {
    my ($key, $bit) = @$name;
    if ($key eq 'arguments' && defined $set) {
        die "shortcut: only 'arguments' can be set\n" unless $set eq 'arguments';
        my $count = ($flags & $bit) ? unpack('v', substr($lnk, $at, 2)) : 0;
        my $old = ($flags & $bit) ? 2 + ($unicode ? 2 * $count : $count) : 0;
        my $text = $unicode ? pack('v*', unpack('U*', $words)) : $words;
        substr($lnk, $at, $old) = pack('v', length($words)) . $text;
        substr($lnk, 20, 4) = pack('V', $flags | $bit);
        open(my $out, '>:raw', $path) or die "shortcut: cannot write $path: $!\n";
        print $out $lnk;
        close($out) or die "shortcut: cannot write $path: $!\n";
        exit 0;
    }
    next unless $flags & $bit;
    my $count = unpack('v', substr($lnk, $at, 2));
    my $bytes = $unicode ? 2 * $count : $count;
    my $text = substr($lnk, $at + 2, $bytes);
    $text = pack('U*', unpack('v*', $text)) if $unicode;
    ($field{$key} = $text) =~ s/\0+$//;
    $at += 2 + $bytes;
}
print "$_=", ($field{$_} // ''), "\n" for qw(target working_dir arguments icon);
