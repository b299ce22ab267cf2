/*
 * Gives each country a fixed number that stored data and the flag lookup share, along with the
 * count of values and a function for their names.
 */
#pragma once
// The countries a racer can come from, in the order the profile file and the content store them
// (0 = Other). The flag of each is in CountryFlags.
#include <string_view>

// Values follow from position: Other is 0, Australia 9, Benin 19 and Zimbabwe 196. Profiles and
// content hold these numbers, so a country inserted in the middle would shift those behind it and
// turn stored values into their neighbours. The names are not strictly alphabetical
// (StKittsAndNevis comes before SaintVincentAndTheGrenadines), and sorting them would do the same
// damage.
enum class Country : int {
    Other, Afghanistan, Albania, Algeria, Andorra, Angola, AntiguaAndBarbuda, Argentina, Armenia,
    Australia, Austria, Azerbaijan, Bahamas, Bahrain, Bangladesh, Barbados, Belarus, Belgium, Belize,
    Benin, Bhutan, Bolivia, BosniaHerzegovina, Botswana, Brazil, Brunei, Bulgaria, Burkina, Burundi,
    Cambodia, Cameroon, Canada, CapeVerde, CentralAfricanRep, Chad, Chile, China, Colombia, Comoros,
    Congo, CongoDemocraticRep, CostaRica, Croatia, Cuba, Cyprus, CzechRepublic, Denmark, Djibouti,
    Dominica, DominicanRepublic, EastTimor, Ecuador, Egypt, ElSalvador, EquatorialGuinea, Eritrea,
    Estonia, Ethiopia, Fiji, Finland, France, Gabon, Gambia, Georgia, Germany, Ghana, Greece, Grenada,
    Guatemala, Guinea, GuineaBissau, Guyana, Haiti, Honduras, Hungary, Iceland, India, Indonesia, Iran,
    Iraq, Ireland, Israel, Italy, IvoryCoast, Jamaica, Japan, Jordan, Kazakhstan, Kenya, Kiribati,
    KoreaNorth, KoreaSouth, Kosovo, Kuwait, Kyrgyzstan, Laos, Latvia, Lebanon, Lesotho, Liberia, Libya,
    Liechtenstein, Lithuania, Luxembourg, Macedonia, Madagascar, Malawi, Malaysia, Maldives, Mali,
    Malta, MarshallIslands, Mauritania, Mauritius, Mexico, Micronesia, Moldova, Monaco, Mongolia,
    Montenegro, Morocco, Mozambique, Myanmar, Namibia, Nauru, Nepal, Netherlands, NewZealand,
    Nicaragua, Niger, Nigeria, Norway, Oman, Pakistan, Palau, Panama, PapuaNewGuinea, Paraguay, Peru,
    Philippines, Poland, Portugal, Qatar, Romania, RussianFederation, Rwanda, StKittsAndNevis, StLucia,
    SaintVincentAndTheGrenadines, Samoa, SanMarino, SaoTomeAndPrincipe, SaudiArabia, Senegal, Serbia,
    Seychelles, SierraLeone, Singapore, Slovakia, Slovenia, SolomonIslands, Somalia, SouthAfrica,
    SouthSudan, Spain, SriLanka, Sudan, Suriname, Swaziland, Sweden, Switzerland, Syria, Taiwan,
    Tajikistan, Tanzania, Thailand, Togo, Tonga, TrinidadAndTobago, Tunisia, Turkey, Turkmenistan,
    Tuvalu, Uganda, Ukraine, UnitedArabEmirates, UnitedKingdom, UnitedStates, Uruguay, Uzbekistan,
    Vanuatu, VaticanCity, Venezuela, Vietnam, Yemen, Zambia, Zimbabwe,
};

// Zimbabwe's 196 plus one, with Other counted in, so valid values are 0 to 196. It is written out
// by hand and has to grow with each country added.
inline constexpr int kCountryCount = 197;

// The value's name ("UnitedKingdom"); "" for a value outside the list.
std::string_view CountryName(Country country);
