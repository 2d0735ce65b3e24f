#!/usr/bin/perl
# read_lnk.pl FILE: prints a Windows shortcut's target and arguments, one
# "name=value" a line (target=, arguments=, working_dir=, icon=), read
# from the shell link format itself so the test needs no Windows tool.
use strict;
use warnings;

open(my $fh, '<:raw', $ARGV[0]) or die "read_lnk: cannot open $ARGV[0]: $!\n";
my $lnk = do { local $/; <$fh> };
die "read_lnk: $ARGV[0] is not a shell link\n" if length($lnk) < 76 || unpack('V', $lnk) != 0x4C;

my $flags = unpack('V', substr($lnk, 20, 4));
my $at = 76;
$at += 2 + unpack('v', substr($lnk, $at, 2)) if $flags & 0x01;    # target's item list
if ($flags & 0x02) {                                                # link info
    my ($size, $header) = unpack('V V', substr($lnk, $at, 8));
    my $info = substr($lnk, $at, $size);
    my $base;
    if ($header >= 0x24) {
        my $offset = unpack('V', substr($info, 28, 4));
        ($base = substr($info, $offset)) =~ s/^((?:..)*?)\0\0.*/$1/s;
        $base = pack('U*', unpack('v*', $base));
    } else {
        my $offset = unpack('V', substr($info, 16, 4));
        ($base = substr($info, $offset)) =~ s/\0.*//s;
    }
    print "target=$base\n";
    $at += $size;
}
my $unicode = $flags & 0x80;
for my $field ([0x04, 'name'], [0x08, 'relative_path'], [0x10, 'working_dir'],
               [0x20, 'arguments'], [0x40, 'icon']) {
    next unless $flags & $field->[0];
    my $count = unpack('v', substr($lnk, $at, 2));
    my $bytes = $unicode ? 2 * $count : $count;
    my $text = substr($lnk, $at + 2, $bytes);
    $text = pack('U*', unpack('v*', $text)) if $unicode;
    $text =~ s/\0+$//;
    print "$field->[1]=$text\n";
    $at += 2 + $bytes;
}
