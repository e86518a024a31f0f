#!/usr/bin/perl
# Lingua::EN::Tagger harness: tokenizes and tags each line with add_tags.
#
# usage: peer_lingua.pl tokpos|tag IN.utf8 OUT.utf8
#   tokpos  raw lines -> word/TAG
#   tag     lines of gold tokens joined by spaces -> word/TAG (the tagger
#           still applies its own tokenization to them)
# Tags are printed in upper case; the tagger writes them in lower case.
use strict;
use warnings;
use Time::HiRes qw(clock_gettime CLOCK_MONOTONIC);

my ($task, $in_path, $out_path) = @ARGV;
if (@ARGV != 3 || ($task ne 'tokpos' && $task ne 'tag')) {
    print STDERR "usage: $0 tokpos|tag IN OUT\n";
    exit 2;
}

sub now { return clock_gettime(CLOCK_MONOTONIC); }

sub read_lines {
    my ($path) = @_;
    open(my $in, '<:encoding(UTF-8)', $path) or die "Cannot open $path: $!\n";
    my @lines;
    while (my $line = <$in>) {
        $line =~ s/\n\z//;
        $line =~ s/\A[ \t\r]+|[ \t\r]+\z//g;
        push @lines, $line;
    }
    close($in);
    return \@lines;
}

sub write_lines {
    my ($path, $lines) = @_;
    open(my $out, '>:encoding(UTF-8)', $path) or die "Cannot write $path: $!\n";
    print {$out} $_, "\n" for @$lines;
    close($out) or die "Cannot write $path: $!\n";
}

# add_tags gives "<tag>word</tag> <tag>word</tag> ..."
sub tagged_pairs {
    my ($xml) = @_;
    my @pairs;
    while ($xml =~ m{<([^>/]+)>(.*?)</\1>}g) {
        push @pairs, $2 . '/' . uc($1);
    }
    return \@pairs;
}

my $start = now();
require Lingua::EN::Tagger;
my $tagger = Lingua::EN::Tagger->new;
$tagger->add_tags('Warm up.');
my $load_seconds = now() - $start;

my $lines = read_lines($in_path);
my @out;
my $words = 0;
$start = now();
for my $line (@$lines) {
    my $xml = length($line) ? $tagger->add_tags($line) : '';
    my $pairs = tagged_pairs(defined $xml ? $xml : '');
    $words += @$pairs;
    push @out, join(' ', @$pairs);
}
my $seconds = now() - $start;
write_lines($out_path, \@out);

my $chars = 0;
$chars += length($_) for @$lines;
printf("{\"tool\": \"lingua\", \"task\": \"%s\", \"lines\": %d, \"chars\": %d, \"tokens\": %d, "
       . "\"seconds\": %.6f, \"load_seconds\": %.6f}\n",
       $task, scalar(@$lines), $chars, $words, $seconds, $load_seconds);
