#!/usr/bin/env bash
# Checks that the window program carries its Chinese text tables whole: every
# one-line translation of each .ts file is found in the program, in the UTF-16
# (big-endian) form of a .qm table, which the build embeds uncompressed. A
# table embedded empty or cut short fails here, and names its file.
#
# Usage: check-embedded-tables.sh PROGRAM TS_FILE...
set -euo pipefail

program=$1
shift
# perl-base is essential in Debian, so this runs wherever the package does.
exec perl -CA -Mstrict -Mwarnings -MEncode=encode -e '
  my $program = shift @ARGV;
  open(my $in, "<:raw", $program) or die "embedded-tables: cannot read $program: $!\n";
  my $bytes = do { local $/; <$in> };
  (my $name = $program) =~ s|.*/||;
  my $failed = 0;
  for my $ts (@ARGV) {
    open(my $table, "<:encoding(UTF-8)", $ts) or die "embedded-tables: cannot read $ts: $!\n";
    (my $tsName = $ts) =~ s|.*/||;
    my ($checked, @missing) = (0);
    while (my $line = <$table>) {
      next unless $line =~ m|<translation>(.+)</translation>|;
      my $text = $1;
      $text =~ s/&lt;/</g; $text =~ s/&gt;/>/g; $text =~ s/&apos;/\x27/g;
      $text =~ s/&quot;/"/g; $text =~ s/&amp;/&/g;
      ++$checked;
      push @missing, $text if index($bytes, encode("UTF-16BE", $text)) < 0;
    }
    binmode STDERR, ":encoding(UTF-8)";
    binmode STDOUT, ":encoding(UTF-8)";
    if ($checked == 0) {
      print STDERR "embedded-tables: $tsName has no one-line translation to look for\n";
      $failed = 1;
    } elsif (@missing) {
      print STDERR "embedded-tables: $name lacks \"$_\" of $tsName\n" for @missing[0 .. ($#missing < 2 ? $#missing : 2)];
      print STDERR "embedded-tables: " . @missing . " of $checked texts of $tsName are not in $name\n";
      $failed = 1;
    } else {
      print "embedded-tables: all $checked texts of $tsName are in $name\n";
    }
  }
  exit $failed;
' "$program" "$@"
