/*
 * Holds the texts and numbers of a ready-made example project as constant tables and enters them
 * through the project service. The tables are tied together by position alone: an expert's ratings
 * name no factor, so the factors go in first and their identities are collected in table order.
 * The experts follow, each with a full set of assessments, and the strategy texts come last. Apart
 * from create_project, the calls name no project, so they rely on the service working on the one
 * just created.
 */
#include "tralvo/application/sample_data.hpp"

#include <string>
#include <vector>

namespace tralvo::application {

using domain::FactorCategory;

// The order matters beyond display: counted through the groups, three to each, a factor's position
// is its index into every expert's ratings. Index 4, for example, is the second weakness,
// "Pencatatan keuangan belum rapi". Moving, adding or removing a factor means changing the ratings
// in the same way.
const std::array<SampleCategory, 4> SAMPLE_FACTORS{{
    {FactorCategory::STRENGTH,
     {{
         {"Produk berkualitas dan bercita rasa khas",
          "Bahan baku pilihan dengan resep turun-temurun yang sulit ditiru pesaing.",
          "Pertahankan standar mutu dan jadikan cita rasa sebagai keunggulan utama."},
         {"Pelanggan setia dan komunitas aktif",
          "Sebagian pelanggan berulang dan aktif membagikan produk secara sukarela.",
          "Rawat komunitas lewat program loyalti dan kegiatan bersama."},
         {"Lokasi usaha strategis", "Berada di jalur ramai dan mudah dijangkau kendaraan pribadi.",
          "Manfaatkan lokasi untuk penjualan langsung dan penjemputan pesanan."},
     }}},
    {FactorCategory::WEAKNESS,
     {{
         {"Kapasitas produksi masih terbatas",
          "Permintaan pada jam sibuk sering melebihi kemampuan produksi harian.",
          "Tambah alat dan atur jadwal produksi agar pesanan tidak tertunda."},
         {"Pencatatan keuangan belum rapi",
          "Pemasukan dan pengeluaran masih dicatat sebagian-sebagian.",
          "Terapkan pembukuan sederhana harian dan pisahkan kas usaha."},
         {"Promosi masih dari mulut ke mulut",
          "Belum ada kanal promosi tetap sehingga jangkauan calon pembeli sempit.",
          "Buat akun media sosial dan jadwalkan unggahan berkala."},
     }}},
    {FactorCategory::OPPORTUNITY,
     {{
         {"Permintaan pasar digital tumbuh",
          "Pesanan daring meningkat seiring kebiasaan belanja masyarakat.",
          "Buka toko daring dan kerja sama dengan layanan pesan antar."},
         {"Dukungan pemerintah untuk UMKM",
          "Tersedia pelatihan dan pinjaman berbunga ringan bagi usaha kecil.",
          "Ikuti program pendampingan dan manfaatkan pembiayaan murah."},
         {"Kemitraan dengan kedai dan kafe lokal",
          "Beberapa kedai mencari pemasok tetap dengan mutu terjamin.",
          "Jajaki kerja sama pasokan berkala dengan kedai di sekitar."},
     }}},
    {FactorCategory::THREAT,
     {{
         {"Pesaing produk sejenis bertambah",
          "Pendatang baru menawarkan harga lebih murah dengan kemasan menarik.",
          "Perkuat pembeda produk dan hindari perang harga."},
         {"Harga bahan baku berfluktuasi", "Harga bahan utama berubah mengikuti musim dan pasokan.",
          "Simpan cadangan bahan dan jalin kontrak harga dengan pemasok."},
         {"Perubahan selera pasar cepat",
          "Selera pelanggan bergeser mengikuti tren yang cepat berubah.",
          "Lakukan riset selera berkala dan siapkan varian produk baru."},
     }}},
}};

// Twelve ratings each, in the order of SAMPLE_FACTORS and within the 1 to 4 scale the project is
// created with. At index 4 the first expert gives 1.0 and the second 2.0, both for the second
// weakness.
const std::array<SampleExpert, 2> SAMPLE_EXPERTS{{
    {"Pemilik Usaha", 1.0, {4.0, 3.0, 3.0, 2.0, 1.0, 2.0, 4.0, 3.0, 3.0, 2.0, 2.0, 2.0}},
    {"Konsultan Pemasaran", 1.0, {3.0, 4.0, 2.0, 3.0, 2.0, 1.0, 4.0, 4.0, 3.0, 3.0, 3.0, 2.0}},
}};

const std::array<SampleStrategyCell, 4> SAMPLE_STRATEGIES{{
    {"SO",
     {"Perluas penjualan daring untuk menjangkau permintaan yang tumbuh.",
      "Manfaatkan komunitas pelanggan sebagai kanal promosi mandiri."}},
    {"WO",
     {"Tingkatkan kapasitas produksi memakai pinjaman UMKM berbunga ringan.",
      "Rapikan pembukuan agar pengajuan kemitraan lebih meyakinkan."}},
    {"ST",
     {"Perkuat keunikan cita rasa agar tidak terseret perang harga.",
      "Amankan pasokan bahan lewat kontrak dengan pemasok tetap."}},
    {"WT",
     {"Susun pencatatan keuangan sederhana agar harga jual tetap sehat.",
      "Batasi penambahan biaya promosi dan utamakan kanal yang terukur."}},
}};

// An exception from the service passes straight to the caller, and the steps already taken are not
// undone here.
std::shared_ptr<const domain::Project> create_sample_project(ProjectService& service) {
    std::shared_ptr<const domain::Project> project = service.create_project({
        .name = std::string(SAMPLE_NAME),
        .description = std::string(SAMPLE_DESCRIPTION),
        .rating_scale = domain::RatingScale::SKALA_1_4,
        .aggregation_method = domain::AggregationMethod::ARITMATIK,
    });

    // Filled in table order, so that factor_ids[i] and ratings[i] belong to the same factor.
    std::vector<std::string> factor_ids;
    factor_ids.reserve(SAMPLE_FACTOR_COUNT);
    for (const SampleCategory& group : SAMPLE_FACTORS) {
        for (const SampleFactor& factor : group.factors) {
            factor_ids.push_back(service
                                     .add_factor({.category = group.category,
                                                  .name = std::string(factor.name),
                                                  .description = std::string(factor.description),
                                                  .action = std::string(factor.action)})
                                     .id);
        }
    }

    for (const SampleExpert& sample : SAMPLE_EXPERTS) {
        // The expert has to be added before the assessments, which refer to it by the identity
        // returned here.
        const std::string expert_id =
            service.add_expert({.name = std::string(sample.name), .weight = sample.weight}).id;
        // Indexes both lists, so SAMPLE_FACTOR_COUNT must equal the number of factors added above.
        for (std::size_t i = 0; i < SAMPLE_FACTOR_COUNT; ++i) {
            // The expert's own weight also serves as the weight of every factor, so within one
            // expert all factors weigh the same and only the ratings differ.
            service.set_assessment(expert_id, factor_ids[i], sample.weight, sample.ratings[i]);
        }
    }

    for (const SampleStrategyCell& cell : SAMPLE_STRATEGIES) {
        for (std::string_view text : cell.texts)
            service.add_strategy(cell.cell, text);
    }
    return project;
}

}  // namespace tralvo::application
